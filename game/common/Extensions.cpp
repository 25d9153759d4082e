/*
 * Finds transforms by name or path and aligns them to the grid. The lookups return null when
 * nothing matches, and the snapping helpers do nothing for a null transform. Where a rigidbody is
 * passed, the whole-cell snaps move that body and not the transform.
 */
#include "game/common/Extensions.h"

#include <cctype>

#include "game/common/Grid.h"

using engine::Transform;
using engine::Vector3;

bool Extensions::NamesEqual(std::string_view a, std::string_view b, StringComparison comparison) {
    switch (comparison) {
        case StringComparison::CurrentCultureIgnoreCase:
        case StringComparison::InvariantCultureIgnoreCase:
        case StringComparison::OrdinalIgnoreCase:
            // The sizes are compared first because std::equal reads as many characters from b as a
            // has. The cast matters too: std::tolower is undefined for a negative char. Case
            // folding goes byte by byte.
            return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
                       return std::tolower(static_cast<unsigned char>(x)) ==
                              std::tolower(static_cast<unsigned char>(y));
                   });
        default: return a == b;
    }
}

Transform* Extensions::GetTopLevelTransform(const engine::Component* component) {
    // A component without a parent yields its own transform, and a null component yields null.
    Transform* t = component ? component->GetTransform() : nullptr;
    while (t && t->Parent()) t = t->Parent();
    return t;
}

Transform* Extensions::GetChild(const Transform* transform, std::string_view name) {
    if (!transform) return nullptr;
    // Looks at direct children only and compares names with case, unlike FindChildByName's
    // default.
    for (Transform* child : transform->Children())
        if (child && child->GetGameObject()->name == name) return child;
    return nullptr;
}

Transform* Extensions::FindChildByName(Transform* transform, std::string_view childName) {
    return FindChildByName(transform, childName, StringComparison::InvariantCultureIgnoreCase);
}

Transform* Extensions::FindChildByName(Transform* transform, std::string_view childName, StringComparison comparison) {
    for (Transform* child : GetChildren(transform))
        if (NamesEqual(child->GetGameObject()->name, childName, comparison)) return child;
    return nullptr;
}

std::vector<std::string> Extensions::GetTransformNames(std::string_view path) {
    std::vector<std::string> names;
    size_t start = 0;
    while (start <= path.size()) {
        const size_t slash = path.find('/', start);
        const size_t end = slash == std::string_view::npos ? path.size() : slash;
        // Empty parts are dropped, so "/a//b/" gives "a" and "b".
        if (end > start) names.emplace_back(path.substr(start, end - start));
        if (slash == std::string_view::npos) break;
        start = slash + 1;
    }
    return names;
}

Transform* Extensions::GetChildByPath(Transform* transform, std::string_view path) {
    if (!transform) return nullptr;
    Transform* current = transform;
    // Goes down one level per name and gives up at the first one missing; a path without names
    // returns the starting transform itself.
    for (const std::string& name : GetTransformNames(path)) {
        current = GetChild(current, name);
        if (!current) return nullptr;
    }
    return current;
}

namespace {

void MoveTo(Transform* transform, engine::Rigidbody* rigidBody, const Vector3& position) {
    if (rigidBody) rigidBody->SetPosition(position);
    else transform->SetPosition(position);
}

}  // namespace

void Extensions::SnapWholePosition(Transform* transform, engine::Rigidbody* rigidBody) {
    if (!transform) return;
    MoveTo(transform, rigidBody, Grid::GetNearestWholeGridPosition(transform->Position()));
}

void Extensions::SnapWholePosition(Transform* transform, const Vector3& direction, engine::Rigidbody* rigidBody) {
    if (!transform) return;
    // The direction is handed to the grid, which takes it into account when choosing the cell.
    MoveTo(transform, rigidBody, Grid::GetNearestWholeGridPosition(transform->Position(), direction));
}

void Extensions::SnapRotation(Transform* transform) {
    if (!transform) return;
    // LookAt needs a point, so the grid direction is added to the position; world up as the
    // reference removes any roll.
    transform->LookAt(transform->Position() + Grid::GetNearestGridDirection(transform->Forward()), Vector3::Up());
}

void Extensions::Snap(Transform* transform) {
    if (!transform) return;
    transform->SetLocalScale(Grid::GetNearestGridScale(transform->LocalScale()));
    const Vector3 half = Grid::GetNearestWholeOrHalfGridPosition(transform->Position());
    // Height goes through the overload for a single number, while x and z come from the vector
    // one.
    transform->SetPosition({half.x, Grid::GetNearestWholeOrHalfGridPosition(transform->Position().y), half.z});
    SnapRotation(transform);
}
