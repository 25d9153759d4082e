/*
 * Turns YAML content documents into the launcher's records, and holds the small helpers for log
 * lines and for fitting pictures. Deserialize checks the size, parses the text and hands the root
 * to the Reader overload for the wanted type, which works down through the nested records. All
 * readers share one context that counts visited values and depth and collects errors. A reader
 * that fails returns false, every caller passes that up at once, and Deserialize turns the first
 * recorded error into an exception.
 */
#include "launcher/Scripts/Misc/Utils.h"

#include <yaml-cpp/yaml.h>

#include <stdexcept>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Logger.h"
#include "engine/registry/YamlIo.h"
#include "engine/rendering/textures/Texture2D.h"
#include "engine/ui/canvas/RawImage.h"
#include "engine/ui/canvas/RectTransform.h"
#include "engine/ui/layout/ContentSizeFitter.h"
#include "launcher/Scripts/Downloadable/InitData.h"
#include "launcher/Scripts/Downloadable/RawData.h"
#include "launcher/Scripts/Downloadable/Visual.h"

namespace Corvane::Launcher {
namespace {

using engine::MapEntry;
using engine::ReadContext;

// Each reader returns false after recording why in the context; absent (null) values leave the member empty.
struct Reader {
    // Carries the remaining budget, the current depth, the document's name and the errors through
    // one reading, so a Reader serves one document only.
    ReadContext ctx;

    // Leave belongs only after an Enter that succeeded. A failed one may leave the depth raised,
    // which does no harm because the whole reading ends there.
    bool Enter(const YAML::Node& node) {
        if (++ctx.depth > Utils::MAX_DOCUMENT_DEPTH) return ctx.Fail(node, "values are nested too deeply");
        return ctx.Spend(node);
    }
    void Leave() { --ctx.depth; }

    bool Text(const YAML::Node& node, std::string_view key, std::string& out) {
        if (!ctx.Spend(node)) return false;
        if (node.IsNull()) {
            out.clear();
            return true;
        }
        // Any scalar is taken as it is written, so a bare 12 is read as the text "12"; only lists
        // and mappings are refused.
        if (!node.IsScalar()) return ctx.Fail(node, "'" + std::string(key) + "' must be a text");
        out = node.Scalar();
        return true;
    }

    bool Int(const YAML::Node& node, std::string_view key, int& out) {
        if (!ctx.Spend(node)) return false;
        if (node.IsNull()) {
            out = 0;
            return true;
        }
        // Decoded into a local first, so out keeps its old value when the text is no whole number:
        // "4" gives 4, "2.5" fails.
        int value = 0;
        if (!node.IsScalar() || !YAML::convert<int>::decode(node, value))
            return ctx.Fail(node, "'" + std::string(key) + "' must be a whole number");
        out = value;
        return true;
    }

    bool TextList(const YAML::Node& node, std::string_view key, std::vector<std::string>& out) {
        out.clear();
        // A null list is an empty list, yet it still costs one value of the budget.
        if (node.IsNull()) return ctx.Spend(node);
        if (!node.IsSequence()) return ctx.Fail(node, "'" + std::string(key) + "' must be a list of texts");
        if (!Enter(node)) return false;
        bool ok = true;
        for (const YAML::Node& item : node) {
            std::string text;
            // Leaves the loop instead of returning, so that Leave below still runs. A null item is
            // kept as an empty text: [a, ~, b] gives three texts, the middle one empty.
            if (!(ok = Text(item, key, text))) break;
            out.push_back(std::move(text));
        }
        Leave();
        return ok;
    }

    // The mapping's entries with merge keys resolved; false for a value that is no mapping.
    bool Entries(const YAML::Node& node, std::string_view what, std::vector<MapEntry>& out) {
        // The depth is given back before the caller reads the entries' values. That is enough
        // because the record types themselves fix how far the readers descend from there.
        if (!node.IsMap()) return ctx.Fail(node, std::string(what) + " must be a mapping");
        if (!Enter(node)) return false;
        const bool ok = engine::MapEntries(node, ctx, out);
        Leave();
        return ok;
    }

    bool TextMap(const YAML::Node& node, std::string_view key, std::vector<std::pair<std::string, std::string>>& out) {
        out.clear();
        std::vector<MapEntry> entries;
        // A null value is no mapping and fails here, so the caller has to skip null before it
        // calls this.
        if (!Entries(node, "'" + std::string(key) + "'", entries)) return false;
        for (const MapEntry& entry : entries) {
            std::string value;
            if (!Text(entry.value, entry.key, value)) return false;
            out.emplace_back(entry.key, std::move(value));
        }
        return true;
    }

    bool Read(const YAML::Node& node, Particles& out) {
        std::vector<MapEntry> entries;
        if (!Entries(node, "'particles'", entries)) return false;
        for (const MapEntry& e : entries) {
            // Each test fails the record only when the key matches and its value cannot be read; a
            // key that matches neither name passes through unnoticed.
            if (e.key == "texturePath" && !Text(e.value, e.key, out.texturePath)) return false;
            if (e.key == "columns" && !Int(e.value, e.key, out.columns)) return false;
        }
        return true;
    }

    bool Read(const YAML::Node& node, RawData& out) {
        std::vector<MapEntry> entries;
        if (!Entries(node, "a variant", entries)) return false;
        // The two arrays run in parallel: the text under names[i] goes into *texts[i]. A new text
        // member needs its entry at the same place in both, as the loop below takes its length
        // from names alone.
        std::string* const texts[] = {&out.color,     &out.uri,  &out.logo, &out.background, &out.tag,
                                      &out.thumbnail, &out.icon, &out.link, &out.music,      &out.youtube};
        const char* const names[] = {"color",     "uri",  "logo", "background", "tag",
                                     "thumbnail", "icon", "link", "music",      "youtube"};
        for (const MapEntry& e : entries) {
            bool ok = true;
            bool known = false;
            for (size_t i = 0; i < std::size(names); ++i) {
                if (e.key == names[i]) {
                    ok = Text(e.value, e.key, *texts[i]);
                    known = true;
                    break;
                }
            }
            if (known) {
                if (!ok) return false;
            } else if (e.key == "text") {
                // Null leaves the optional unset, while an empty list sets it to a list without
                // items, so users of the record can tell the two apart.
                if (e.value.IsNull()) continue;
                out.text.emplace();
                if (!TextList(e.value, e.key, *out.text)) return false;
            } else if (e.key == "children") {
                if (!TextList(e.value, e.key, out.children)) return false;
            } else if (e.key == "particles") {
                if (e.value.IsNull()) continue;
                // The optional needs a value before the nested reader can fill it. If that reader
                // fails, the whole variant is given up, so a half-filled record is not handed out.
                out.particles.emplace();
                if (!Read(e.value, *out.particles)) return false;
            }
        }
        return true;
    }

    bool Read(const YAML::Node& node, InternalAssets& out) {
        std::vector<MapEntry> entries;
        if (!Entries(node, "'assets'", entries)) return false;
        for (const MapEntry& e : entries) {
            // Skipped for both keys at once: a null entry leaves its optional unset, just like an
            // absent key.
            if (e.value.IsNull()) continue;
            if (e.key == "localizationsPath") {
                out.localizationsPath.emplace();
                if (!Text(e.value, e.key, *out.localizationsPath)) return false;
            } else if (e.key == "icons") {
                out.icons.emplace();
                if (!TextMap(e.value, e.key, *out.icons)) return false;
            }
        }
        return true;
    }

    bool Read(const YAML::Node& node, InitData& out) {
        std::vector<MapEntry> entries;
        if (!Entries(node, "the root document", entries)) return false;
        for (const MapEntry& e : entries) {
            if (e.key == "games") {
                // No null check is needed here, as TextList turns null into an empty list; assets
                // needs one because its reader accepts mappings only.
                if (!TextList(e.value, e.key, out.games)) return false;
            } else if (e.key == "assets" && !e.value.IsNull()) {
                out.assets.emplace();
                if (!Read(e.value, *out.assets)) return false;
            }
        }
        return true;
    }

    bool Read(const YAML::Node& node, std::vector<RawData>& out) {
        if (!node.IsSequence()) return ctx.Fail(node, "a node document must be a list of variants");
        if (!Enter(node)) return false;
        // The variants keep the order of the document, which matters because
        // WebHelper::ChooseVariant takes the first match and falls back to the first variant. One
        // unreadable variant fails the whole document.
        bool ok = true;
        for (const YAML::Node& item : node) {
            RawData variant;
            if (!(ok = Read(item, variant))) break;
            out.push_back(std::move(variant));
        }
        Leave();
        return ok;
    }
};

// The first error is the one nearest to the cause. The fixed text covers a failure that recorded
// none.
[[noreturn]] void Throw(const ReadContext& ctx) {
    throw std::runtime_error(ctx.errors.empty() ? ctx.file + ": unreadable" : ctx.errors.front());
}

}  // namespace

template <class T>
std::optional<T> Utils::Deserialize(std::string_view data, std::string_view source) {
    Reader reader;
    // The name ends up in error messages, so its control characters are escaped here once.
    reader.ctx.file = Printable(source);
    reader.ctx.budget = MAX_DOCUMENT_NODES;
    // Checked before the text is copied and parsed, so an oversized document costs neither.
    if (data.size() > MAX_DOCUMENT_BYTES) {
        reader.ctx.Fail(0, "the document is larger than " + std::to_string(MAX_DOCUMENT_BYTES) + " bytes");
        Throw(reader.ctx);
    }
    if (data.substr(0, 3) == "\xEF\xBB\xBF") data.remove_prefix(3);
    YAML::Node root;
    if (!engine::ParseYaml(std::string(data), reader.ctx, root)) Throw(reader.ctx);
    // A text of nothing but comments or blanks ends here. The caller gets nullopt and decides
    // whether that is an error; WebHelper::ReadNode treats it as one.
    if (!root.IsDefined() || root.IsNull()) return std::nullopt;
    T value{};
    // The type of value selects the Read overload, so a new T needs an overload of its own in
    // Reader.
    if (!reader.Read(root, value)) Throw(reader.ctx);
    return value;
}

// The template's body is visible in this source file only, so other files can link just the types
// instantiated here. A further type needs its own line.
template std::optional<InitData> Utils::Deserialize<InitData>(std::string_view, std::string_view);
template std::optional<std::vector<RawData>> Utils::Deserialize<std::vector<RawData>>(std::string_view,
                                                                                      std::string_view);

std::string Utils::Printable(std::string_view text) { return engine::Logger::Printable(text); }

// Only the message is escaped; the tag is written as given.
void Utils::Log(std::string_view message, std::string_view tag) {
    engine::Logger::Info("[" + std::string(tag) + "] " + Printable(message));
}

engine::RectTransform* Utils::GetRectTransform(engine::Component* behaviour) {
    return behaviour ? behaviour->GetComponent<engine::RectTransform>() : nullptr;
}

void Utils::SetTextureAndAspect(engine::RawImage* image, const Visual* visual) {
    // Without a visual or a texture the image keeps what it shows now.
    if (visual && visual->Texture()) SetTextureAndAspect(image, visual->Texture());
}

void Utils::SetTextureAndAspect(engine::RawImage* image, engine::Texture2D* texture) {
    if (!image || !texture) return;
    image->SetTexture(texture);
    // The fitter is optional: an image without one gets the texture and keeps its own proportions.
    if (auto* fitter = image->GetComponent<engine::AspectRatioFitter>())
        fitter->SetAspectRatio(GetAspectRatio(texture));
}

float Utils::GetAspectRatio(const engine::Texture* texture) {
    if (!texture || texture->height <= 0) return 0.0f;
    // The casts come before the division, since whole numbers would lose the fraction: 1920 x 1080
    // gives about 1.78 instead of 1. The height test above keeps a zero out of the divisor.
    return static_cast<float>(texture->width) / static_cast<float>(texture->height);
}

}  // namespace Corvane::Launcher
