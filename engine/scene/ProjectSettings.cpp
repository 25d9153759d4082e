/*
 * Keeps one process-wide settings record and replaces it from YAML text in a single step. LoadText
 * fills a fresh record, gathers errors in a ReadContext and assigns the record to the shared one
 * when no error was found, so a failed load leaves the old values in force. It then passes the
 * scene list and axes on to Scenes and Input and raises the collision event for pairs that differ.
 * The event is raised after the record holds the new value, so a listener that asks LayerCollides
 * gets the new answer.
 */
#include "engine/scene/ProjectSettings.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "engine/core/Logger.h"
#include "engine/core/ProcessState.h"
#include "engine/core/Scenes.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/registry/FieldTraits.h"
#include "engine/registry/YamlIo.h"

namespace engine {
namespace {

// IsTag compares these exactly, case included, before it looks at the project's own tags. Tags()
// does not return them.
const char* const BUILTIN_TAGS[] = {"Untagged",   "Respawn", "Finish",        "EditorOnly",
                                    "MainCamera", "Player",  "GameController"};

// A new record starts with the built-in defaults, so keys missing from the YAML fall back to these
// and not to what an earlier load had set.
struct Settings {
    std::vector<std::string> tags;
    std::array<std::string, ProjectSettings::LAYER_COUNT> layers;
    // The matrix must stay symmetric: whoever changes bit b of row a has to change bit a of row b
    // too, because LayerCollides reads just one of the two.
    std::array<uint32_t, ProjectSettings::LAYER_COUNT> collides;  // bit b of row a: a and b collide
    std::vector<InputAxis> axes;
    std::vector<std::string> scenes;
    Vector3 gravity = Vector3(0.0f, -9.81f, 0.0f);
    float fixedStep = Time::DEFAULT_FIXED_STEP;

    Settings() {
        // Slots without a name here stay empty strings, and an empty string means an unnamed layer
        // to the lookups below.
        layers[0] = "Default";
        layers[1] = "TransparentFX";
        layers[2] = "Ignore Raycast";
        layers[4] = "Water";
        layers[5] = "UI";
        collides.fill(0xffffffffu);
    }
};

// The record is built on first use, and that same first call registers Reset with ProcessState.
Settings& ProjectData() {
    static Settings settings;
    [[maybe_unused]] static const bool reset = ProcessState::Register(&ProjectSettings::Reset);
    return settings;
}

Event<int, int, bool>& ChangeEvent() {
    static Event<int, int, bool> event;
    return event;
}

// Goes on past a bad entry so that one load can report several. The good entries stay in out even
// when the result is false. A null node, as from a key with no value, counts as an empty list.
bool ReadStringList(const YAML::Node& node, std::vector<std::string>& out, ReadContext& ctx) {
    out.clear();
    if (node.IsNull()) return true;
    if (!node.IsSequence()) return ctx.Fail(node, "expected a list of names");
    bool ok = true;
    for (size_t i = 0; i < node.size(); ++i) {
        std::string s;
        if (detail::ReadString(node[i], s, ctx)) out.push_back(s);
        else ok = false;
    }
    return ok;
}

// Looks names up in the record being loaded, not in ProjectData(), so a collision pair can use
// layer names from the same text. Returns -1 once the error is reported.
int LayerIn(const Settings& s, const YAML::Node& node, ReadContext& ctx) {
    if (!node.IsScalar()) {
        ctx.Fail(node, "a layer is a number 0-31 or a layer name");
        return -1;
    }
    long long number = 0;
    // A number is tried before a name, so the scalar 5 gives index 5 even if some other layer is
    // named "5".
    if (YAML::convert<long long>::decode(node, number)) {
        if (number >= 0 && number < ProjectSettings::LAYER_COUNT) return static_cast<int>(number);
        ctx.Fail(node, "the layer " + node.Scalar() + " is out of range 0-31");
        return -1;
    }
    // The empty check keeps an empty scalar from matching the first unnamed slot, which is 3 with
    // the default names.
    for (int i = 0; i < ProjectSettings::LAYER_COUNT; ++i)
        if (!s.layers[i].empty() && s.layers[i] == node.Scalar()) return i;
    ctx.Fail(node, "unknown layer '" + node.Scalar() + "'");
    return -1;
}

// Keys that are not given leave the axis at its InputAxis defaults. The reader is called before
// "&& ok", so an earlier failure does not short-circuit the later reads and their error lines.
bool ReadAxis(const YAML::Node& node, InputAxis& axis, ReadContext& ctx) {
    std::vector<MapEntry> entries;
    if (!MapEntries(node, ctx, entries)) return false;
    bool ok = true;
    for (auto& e : entries) {
        if (e.key == "name") ok = detail::ReadString(e.value, axis.name, ctx) && ok;
        else if (e.key == "positiveButton") ok = detail::ReadString(e.value, axis.positiveButton, ctx) && ok;
        else if (e.key == "negativeButton") ok = detail::ReadString(e.value, axis.negativeButton, ctx) && ok;
        else if (e.key == "altPositiveButton") ok = detail::ReadString(e.value, axis.altPositiveButton, ctx) && ok;
        else if (e.key == "altNegativeButton") ok = detail::ReadString(e.value, axis.altNegativeButton, ctx) && ok;
        else if (e.key == "gravity") ok = ValueTraits<float>::Read(e.value, axis.gravity, ctx) && ok;
        else if (e.key == "sensitivity") ok = ValueTraits<float>::Read(e.value, axis.sensitivity, ctx) && ok;
        else if (e.key == "dead") ok = ValueTraits<float>::Read(e.value, axis.dead, ctx) && ok;
        else if (e.key == "snap") ok = detail::ReadBool(e.value, axis.snap, ctx) && ok;
        else if (e.key == "invert") ok = detail::ReadBool(e.value, axis.invert, ctx) && ok;
        else if (e.key == "axis") ok = ValueTraits<int>::Read(e.value, axis.axis, ctx) && ok;
        else if (e.key == "kind") {
            std::string kind;
            if (!detail::ReadString(e.value, kind, ctx)) ok = false;
            else if (kind == "KeyOrMouseButton") axis.kind = InputAxisKind::KeyOrMouseButton;
            else if (kind == "MouseMovement") axis.kind = InputAxisKind::MouseMovement;
            else if (kind == "JoystickAxis") axis.kind = InputAxisKind::JoystickAxis;
            else ok = ctx.Fail(e.value, "an axis kind is KeyOrMouseButton, MouseMovement or JoystickAxis");
        } else {
            ok = ctx.Fail(e.keyNode, "an input axis has no key '" + e.key + "'");
        }
    }
    // Checked after the loop because the keys may come in any order.
    if (axis.name.empty()) ok = ctx.Fail(node, "an input axis needs a name");
    return ok;
}

}  // namespace

bool ProjectSettings::Load(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Logger::Error("Project settings '" + path + "' cannot be read.");
        return false;
    }
    std::ostringstream s;
    s << in.rdbuf();
    return LoadText(s.str(), path);
}

// Most reader results are dropped here: ctx.Ok() decides after the whole document has been walked,
// so several mistakes show up in one run. An empty document has no errors and therefore applies
// the plain defaults.
bool ProjectSettings::LoadText(const std::string& text, const std::string& fileName) {
    ReadContext ctx;
    ctx.file = fileName;
    YAML::Node doc;
    Settings next;
    bool hasAxes = false;
    std::vector<std::pair<int, int>> ignored;
    if (ParseYaml(text, ctx, doc) && !doc.IsNull()) {
        std::vector<MapEntry> entries;
        if (MapEntries(doc, ctx, entries)) {
            // Layers first: the collision list may name them.
            for (auto& e : entries) {
                if (e.key != "layers") continue;
                std::vector<MapEntry> layers;
                if (!MapEntries(e.value, ctx, layers)) continue;
                for (auto& l : layers) {
                    long long index = -1;
                    // The range is checked while the index is still a long long, so a huge number
                    // cannot be narrowed into a valid slot.
                    if (!YAML::convert<long long>::decode(l.keyNode, index) || index < 0 || index >= LAYER_COUNT) {
                        ctx.Fail(l.keyNode, "layer numbers are 0-31");
                        continue;
                    }
                    // A given name replaces the default of its slot: "0: Ground" means that
                    // "Default" no longer names a layer.
                    detail::ReadString(l.value, next.layers[index], ctx);
                }
            }
            for (auto& e : entries) {
                if (e.key == "layers") continue;
                if (e.key == "tags") {
                    ReadStringList(e.value, next.tags, ctx);
                } else if (e.key == "ignoredCollisions") {
                    if (!e.value.IsSequence() && !e.value.IsNull()) {
                        ctx.Fail(e.value, "ignoredCollisions is a list of [layer, layer] pairs");
                        continue;
                    }
                    // The IsSequence test in the loop condition lets a null value run zero times
                    // instead of being an error.
                    for (size_t i = 0; e.value.IsSequence() && i < e.value.size(); ++i) {
                        const YAML::Node pair = e.value[i];
                        if (!pair.IsSequence() || pair.size() != 2) {
                            ctx.Fail(pair, "expected a pair [layer, layer]");
                            continue;
                        }
                        int a = LayerIn(next, pair[0], ctx), b = LayerIn(next, pair[1], ctx);
                        if (a >= 0 && b >= 0) ignored.emplace_back(a, b);
                    }
                } else if (e.key == "inputAxes") {
                    // Tells a missing key from an empty list. Without the key Input keeps the axes
                    // it has; with the key and no value it is configured with none.
                    hasAxes = true;
                    if (!e.value.IsSequence() && !e.value.IsNull()) {
                        ctx.Fail(e.value, "inputAxes is a list of axes");
                        continue;
                    }
                    for (size_t i = 0; e.value.IsSequence() && i < e.value.size(); ++i) {
                        InputAxis axis;
                        if (ReadAxis(e.value[i], axis, ctx)) next.axes.push_back(axis);
                    }
                } else if (e.key == "scenes") {
                    ReadStringList(e.value, next.scenes, ctx);
                } else if (e.key == "gravity") {
                    ValueTraits<Vector3>::Read(e.value, next.gravity, ctx);
                } else if (e.key == "fixedStep") {
                    // The negated comparison also rejects NaN, which a test for "<= 0" would let
                    // through.
                    if (ValueTraits<float>::Read(e.value, next.fixedStep, ctx) && !(next.fixedStep > 0.0f))
                        ctx.Fail(e.value, "the fixed step must be above 0");
                } else {
                    ctx.Fail(e.keyNode, "project settings have no key '" + e.key + "'");
                }
            }
        }
    }
    if (!ctx.Ok()) {
        for (auto& e : ctx.errors) Logger::Error(e);
        return false;
    }
    // Both halves of the matrix are cleared: [8, 9] clears bit 9 of row 8 and bit 8 of row 9. For
    // [8, 8] the same bit is cleared twice, which does no harm.
    for (auto& [a, b] : ignored) {
        next.collides[a] &= ~(1u << b);
        next.collides[b] &= ~(1u << a);
    }
    // This has to be a copy, since the next line overwrites the record that the comparison below
    // needs.
    Settings previous = ProjectData();
    ProjectData() = next;
    if (hasAxes) Input::ConfigureAxes(next.axes);
    Scenes::SetBuildScenes(next.scenes);
    // Starting b at a visits each unordered pair once, 32 * 33 / 2 = 528 in all with a layer
    // against itself included, and listeners get a <= b.
    for (int a = 0; a < LAYER_COUNT; ++a)
        for (int b = a; b < LAYER_COUNT; ++b) {
            bool was = (previous.collides[a] >> b) & 1u, now = (next.collides[a] >> b) & 1u;
            if (was != now) ChangeEvent().Invoke(a, b, now);
        }
    return true;
}

// The defaults let every pair collide, so just the pairs that were ignored before have changed and
// raise the event.
void ProjectSettings::Reset() {
    Settings previous = ProjectData();
    ProjectData() = Settings();
    for (int a = 0; a < LAYER_COUNT; ++a)
        for (int b = a; b < LAYER_COUNT; ++b)
            if (!((previous.collides[a] >> b) & 1u)) ChangeEvent().Invoke(a, b, true);
}

// The reference points into the shared record. A later LoadText or Reset replaces the contents, so
// a caller that needs the old list must copy it.
const std::vector<std::string>& ProjectSettings::Tags() { return ProjectData().tags; }

bool ProjectSettings::IsTag(std::string_view tag) {
    for (const char* t : BUILTIN_TAGS)
        if (tag == t) return true;
    return std::find(ProjectData().tags.begin(), ProjectData().tags.end(), tag) != ProjectData().tags.end();
}

std::string ProjectSettings::LayerToName(int layer) {
    if (layer < 0 || layer >= LAYER_COUNT) return {};
    return ProjectData().layers[layer];
}

// If two layers share a name, the lower index wins.
int ProjectSettings::NameToLayer(std::string_view name) {
    if (name.empty()) return -1;
    for (int i = 0; i < LAYER_COUNT; ++i)
        if (ProjectData().layers[i] == name) return i;
    return -1;
}

// With the default names, "Water" and "UI" set bits 4 and 5, giving 16 + 32 = 48. Layer 31 sets
// the top bit and makes the int negative, so test a mask with & and not by its sign.
int ProjectSettings::GetMask(std::initializer_list<std::string_view> names) {
    unsigned mask = 0;
    for (auto n : names)
        if (int layer = NameToLayer(n); layer >= 0) mask |= 1u << layer;
    return static_cast<int>(mask);
}

bool ProjectSettings::LayerCollides(int a, int b) {
    // The bounds protect both the array index and the shift, which is undefined for counts of 32
    // and more.
    if (a < 0 || a >= LAYER_COUNT || b < 0 || b >= LAYER_COUNT) return false;
    return (ProjectData().collides[a] >> b) & 1u;
}

void ProjectSettings::SetIgnoreLayerCollision(int a, int b, bool ignore) {
    if (a < 0 || a >= LAYER_COUNT || b < 0 || b >= LAYER_COUNT) {
        Logger::Error("Layer numbers must be between 0 and 31.");
        return;
    }
    // A pair already in the wanted state returns here, so the event stands for a real change.
    if (LayerCollides(a, b) == !ignore) return;
    if (ignore) {
        ProjectData().collides[a] &= ~(1u << b);
        ProjectData().collides[b] &= ~(1u << a);
    } else {
        ProjectData().collides[a] |= 1u << b;
        ProjectData().collides[b] |= 1u << a;
    }
    // The pair is ordered as in LoadText: a call with (8, 3, true) raises (3, 8, false).
    ChangeEvent().Invoke(std::min(a, b), std::max(a, b), !ignore);
}

Event<int, int, bool>& ProjectSettings::LayerCollisionChanged() { return ChangeEvent(); }
const std::vector<InputAxis>& ProjectSettings::Axes() { return ProjectData().axes; }
const std::vector<std::string>& ProjectSettings::BuildScenes() { return ProjectData().scenes; }
Vector3 ProjectSettings::Gravity() { return ProjectData().gravity; }
// Changes the stored value and raises no event. The next successful LoadText or Reset overwrites
// it.
void ProjectSettings::SetGravity(const Vector3& gravity) { ProjectData().gravity = gravity; }
float ProjectSettings::FixedStep() { return ProjectData().fixedStep; }

}  // namespace engine
