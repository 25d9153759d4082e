/*
 * Rolls a fixed list of roles and names up the screen and then loads the next scene. Start
 * flattens the list into entries and notes the time; OnGUI places every entry from the time
 * elapsed since then. The roll ends when the last entry has left the top or when "Cancel" is
 * pressed, and both ways go through EndCredits.
 */
#include "game/ui/credits/Credits.h"

#include "engine/core/Scenes.h"
#include "engine/core/Time.h"
#include "engine/gui/GUI.h"
#include "engine/input/Input.h"
#include "engine/registry/TypeBuilder.h"
#include "game/ui/layout/GUIScaleUtility.h"

namespace {
struct Role {
    const char* title;
    std::vector<const char*> names;
};

// Built once on the first call and kept for the program's lifetime, so the returned reference
// stays valid.
const std::vector<Role>& Roll() {
    static const std::vector<Role> roll = {
        {"Game Director", {"The developers of this project"}},
        {"Game Designer", {"The developers of this project"}},
        {"Level Designer", {"The lead developer"}},
        {"Lead Programmer", {"The lead developer"}},
        {"Programmers",
         {"The engine layer's developers", "The interface developers", "The characters' developers",
          "The level objects' developers", "The periphery's developer", "The HUD and menus developer"}},
        {"Art Director", {"The developers of this project"}},
        {"Animators", {"The characters' developers", "The level objects' developers"}},
        {"CG Artists", {"The texture scripts' authors", "The model scripts' authors"}},
        {"Audio Designer and Composer", {"The sound scripts' authors"}},
        {"Project Manager", {"The lead developer"}},
        {"Voice Acting", {"No one yet"}},
        {"Voice Recording", {"No one yet"}},
        {"Voice Editing", {"No one yet"}},
    };
    return roll;
}
}  // namespace

// The picture is drawn first so that the label lands on top of it. The entry is done once its
// bottom edge reaches the top of the screen: with a height of 5, that is at a top of -5.
void Credits::CreditsEntry::DrawAt(float top) {
    const engine::Rect rect = GUIScaleUtility::GetRectFromPercentage(Position.x, top, Position.width, Position.height);
    if (engine::Texture2D* picture = Texture.Get()) engine::GUI::DrawTexture(rect, picture);
    if (HasText && Style) engine::GUI::Label(rect, Text, *Style);
    if (top + Position.height <= 0.0f) IsDone = true;
}

// Rebuilding replaces every entry, which also resets the IsDone flags, but it leaves
// creditStartTime alone, so the roll carries on from where it was.
void Credits::BuildEntries() {
    creditEntries.clear();
    for (const Role& role : Roll()) {
        creditEntries.emplace_back(role.title, titleRect);
        // Entries point at the component's own style instead of holding a copy, so they must not
        // outlive this object.
        creditEntries.back().Style = &creditsTitleStyle;
        for (const char* name : role.names) {
            creditEntries.emplace_back(name, nameRect);
            creditEntries.back().Style = &creditsNameStyle;
        }
    }
}

void Credits::Start() {
    BuildEntries();
    creditStartTime = engine::Time::Now();
}

void Credits::EndCredits() {
    // Loading is asked for once: a second request in the same frame would load the scene again.
    if (ended) return;
    ended = true;
    engine::Scenes::Load(nextScene);
}

void Credits::OnGUI() {
    if (ended) return;
    if (engine::Input::GetButtonDown("Cancel")) {
        EndCredits();
        return;
    }
    GUIScaleUtility::Update();
    if (GUIScaleUtility::ScreenChanged()) BuildEntries();
    // Derived from elapsed time instead of being added up per call, so the speed does not depend
    // on how often OnGUI runs.
    const float rise = (engine::Time::Now() - creditStartTime) * creditSpeed;
    float above = 0.0f;
    for (size_t i = 0; i < creditEntries.size(); ++i) {
        // Each entry starts below the heights and gaps of those before it. With heights 10 and 5
        // and a spacing of 2, the third starts at START_TOP + 15 + 4 - rise.
        creditEntries[i].DrawAt(START_TOP + above + creditsSpacing * static_cast<float>(i) - rise);
        above += creditEntries[i].Position.height;
    }
    // The last entry is the lowest, so once it is gone the roll is over. The empty check comes
    // first because back() is undefined on an empty vector.
    if (!creditEntries.empty() && creditEntries.back().IsDone) EndCredits();
}

// Layout, styles, speed and the next scene are exposed by name; the start time, the entries and
// the ended flag are running state and stay out.
void Credits::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<Credits, Behaviour>("Credits")
        .Field("nextScene", &Credits::nextScene)
        .Field("titleRect", &Credits::titleRect)
        .Field("nameRect", &Credits::nameRect)
        .Field("creditsTitleStyle", &Credits::creditsTitleStyle)
        .Field("creditsNameStyle", &Credits::creditsNameStyle)
        .Field("creditSpeed", &Credits::creditSpeed)
        .Field("creditsSpacing", &Credits::creditsSpacing)
        .Method("EndCredits", &Credits::EndCredits);
}
