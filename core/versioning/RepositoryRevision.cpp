#include "core/versioning/RepositoryRevision.h"

#include "core/utility/StringExtensions.h"

namespace CorvaneCore::Versioning {

using Utility::StringExtensions;

std::string RepositoryRevision::Name() const {
    return StringExtensions::IsNullOrWhiteSpace(name) ? std::string(UNKNOWN_NAME) : name;
}

std::string RepositoryRevision::DecoratedRevision() const {
    if (StringExtensions::IsNullOrWhiteSpace(revision.shortIdentifier)) return std::string(UNKNOWN_REVISION);
    std::string text;
    if (!StringExtensions::IsNullOrWhiteSpace(revision.index)) text += "R:" + revision.index + " ";
    text += "SHA:" + revision.shortIdentifier;
    if (HasFileChanges()) text += "+";
    if (!StringExtensions::IsNullOrWhiteSpace(version)) text += " (" + version + ")";
    return text;
}

}  // namespace CorvaneCore::Versioning
