/*
 * Builds a column of 3D text and logos under this object, lifts it a little every frame, and ends
 * by switching the world state to a fade-out towards the main menu. Awake lays out the whole roll
 * through CreateText, CreateThreeCollumnText and SetObject, which share currentOffset as a cursor
 * moving downwards. Start then measures the finished lines and fits the two cameras, so it depends
 * on Awake having built them. Update moves the roll and checks for its end, while OnGUI draws the
 * back button that leads to GoBack. Both ways out set fading, which stops the other from starting
 * a second exit.
 */
#include "game/ui/credits/Credits3D.h"

#include <algorithm>
#include <array>
#include <limits>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Logger.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/gui/GUI.h"
#include "engine/input/Input.h"
#include "engine/registry/TypeBuilder.h"
#include "engine/rendering/frame/Camera.h"
#include "engine/rendering/meshes/TextMesh.h"
#include "game/flow/achievements/AchievementManager.h"
#include "game/flow/director/GlobalVariables.h"
#include "game/flow/director/TimeManager.h"
#include "game/flow/director/WorldState.h"
#include "game/ui/credits/ICreditsDoor.h"
#include "game/ui/layout/GUIScaleUtility.h"

namespace {

// A role with an empty names list is a heading on its own; BuildRoll then puts the larger gap
// directly after the title.
struct StaffRole {
    const char* title;
    std::vector<const char*> names;
};

// Who made the game: the studio holds every role (its name is the company logo's at the roll's end); where a role
// has several lines, they say which part of the game that role made.
const std::array<StaffRole, 16>& Staff() {
    // Built on the first call and kept for the rest of the program, so the returned reference
    // stays valid. The array size must match the number of roles: a spare slot would hold a null
    // title, which cannot be turned into the std::string that CreateText takes.
    static const std::array<StaffRole, 16> staff = {{
        {"Game Director", {"Corvane"}},
        {"Game Designer", {"Corvane"}},
        {"Level Designers", {"The rooftops and their nightmare", "The harbour and its nightmare"}},
        {"Lead Programmer", {"Corvane"}},
        {"Programmers",
         {"Game flow, progress and saves", "Deriz and Rir", "Hazards, mechanisms and the camera",
          "Menus, HUD and input", "Cutscenes and credits", "The studio library", "The launcher", "The scene components",
          "The engine beneath them"}},
        {"Art Director", {"Corvane"}},
        {"CG Artists", {"Characters, hazards and the dream's pieces", "Menus, HUD and tutorial pictures"}},
        {"Animators", {"Deriz and Rir", "Dogs, alarm clocks and whale trains", "Doors, fans and the menu's eye"}},
        {"Project Manager", {"Corvane"}},
        {"Audio Designer and Composer", {"Corvane"}},
        {"Quality Assurance", {"Corvane", "Every level, by pad, mouse, touch and keys"}},
        {"Voice Acting", {"None: a chime speaks for the hints"}},
        {"Voice Recording", {"Corvane"}},
        {"Voice Editing", {"Corvane"}},
        {"Student Business Developer", {"Corvane"}},
        {"Special Thanks", {}},
    }};
    return staff;
}

// Rows fills the columns by index, not by the pairs seen in the source below: the first row reads
// SDL2, OpenAL Soft, Bullet.
constexpr const char* LIBRARIES_TITLE = "Built on";
// The libraries and tools the game is made with, three to a row; the last row has two.
constexpr std::array<const char*, 32> LIBRARIES = {
    "SDL2",          "OpenAL Soft",
    "Bullet",        "yaml-cpp",
    "nlohmann-json", "libepoxy",
    "stb",           "FFmpeg",
    "GoogleTest",    "Google Benchmark",
    "DejaVu fonts",  "libsndfile",
    "libvorbis",     "libavformat",
    "libavcodec",    "libswscale",
    "libswresample", "libcurl",
    "Mesa",          "libogg",
    "FLAC",          "Opus",
    "zlib",          "GNU C Library",
    "GCC",           "CMake",
    "Ninja",         "ccache",
    "Python",        "Vorbis tools",
    "Debian",        "Debian maintainers",
};

constexpr const char* PACKAGES_TITLE = "And the Debian packages beneath them";
// The included text lands inside the braces, so it may hold nothing but comma-separated entries
// that convert to const char*.
constexpr const char* PACKAGES[] = {
#include "game/ui/credits/CreditsSupporters.inc"
};
// Taken from the array itself, so the row count follows when the included list grows or shrinks.
constexpr size_t PACKAGE_COUNT = sizeof(PACKAGES) / sizeof(PACKAGES[0]);

// One closing line and the gap added below it on top of creditsSpacing. A sentence split over
// several lines uses 0 between its parts, which keeps them together as one block.
struct Closing {
    const char* text;
    float extra;
};
constexpr std::array<Closing, 6> CLOSING = {{
    {"Everyone else who helped us release this game!", 2.0f},
    {"All characters and events appearing in this game are fictitious.", 0.0f},
    {"Any resemblance to real persons, living or dead,", 0.0f},
    {"or events is purely coincidental.", 0.5f},
    {"No train whales, dogs or sleepwalkers were hurt", 0.0f},
    {"during the production of this game.", 2.0f},
}};

// Three-column rows of a list; the last row is padded with empty columns.
template <class Names>
void Rows(Credits3D& roll, engine::GameObject* templ, const Names& names, size_t count, float lastExtra) {
    // Rounds up, so a partly filled row still counts: 32 names give (32 + 2) / 3 = 11 rows, the
    // last one holding names 30 and 31 and one empty column.
    const size_t rows = (count + 2) / 3;
    for (size_t r = 0; r < rows; ++r) {
        auto at = [&](size_t i) -> std::string { return i < count ? names[i] : ""; };
        roll.CreateThreeCollumnText(templ, at(r * 3), at(r * 3 + 1), at(r * 3 + 2), r + 1 == rows ? lastExtra : 0.0f);
    }
}

// Accepts null so that callers can hand over the result of Place unchecked; a copy without a text
// mesh gives null as well.
engine::TextMesh* TextOf(engine::GameObject* object) {
    return object ? object->GetComponentInChildren<engine::TextMesh>() : nullptr;
}

}  // namespace

// The cursor must be back at zero before BuildRoll, because the first line is placed at the roll's
// origin and the others are measured from there.
void Credits3D::Awake() {
    WorldState::ResetAllStates();
    fading = false;
    currentOffset = 0.0f;
    BuildRoll();
    FindSceneFader();
    // The first enabled exit door, as a search for the door's own component type would find it.
    endSceneDoorOpener = nullptr;
    for (ICreditsDoor* door : engine::FindObjectsOfType<ICreditsDoor>()) {
        // The interface has no enabled flag, so it is read through Behaviour. A door that is not a
        // Behaviour passes the check and is taken.
        const auto* behaviour = dynamic_cast<const engine::Behaviour*>(door);
        if (behaviour && !behaviour->Enabled()) continue;
        endSceneDoorOpener = door;
        break;
    }
}

// The order of the calls is the order on screen, since every placement starts where the previous
// one left the cursor. With a creditsSpacing of 2, a title is followed by its first name 2.5 units
// lower, further names come 2 units apart, and the last name leaves 3 units before the next title.
void Credits3D::BuildRoll() {
    engine::GameObject* title = titleTemplate.Get();
    engine::GameObject* name = nameTemplate.Get();
    if (!title || !name) engine::Logger::Warning("Credits3D: a text template is missing; its lines stay empty.");
    for (const StaffRole& role : Staff()) {
        const bool last = role.names.empty();
        CreateText(title, role.title, last ? 1.0f : 0.5f);
        for (size_t i = 0; i < role.names.size(); ++i)
            CreateText(name, role.names[i], i + 1 == role.names.size() ? 1.0f : 0.0f);
    }
    CreateText(title, LIBRARIES_TITLE, 0.5f);
    Rows(*this, name, LIBRARIES, LIBRARIES.size(), 1.0f);
    CreateText(title, PACKAGES_TITLE, 0.5f);
    Rows(*this, name, PACKAGES, PACKAGE_COUNT, 2.0f);
    SetObject(partnerLogo.Get(), 2.0f);
    for (const Closing& line : CLOSING) CreateText(name, line.text, line.extra);
    SetObject(companyLogo.Get(), 2.0f);
}

// Copies the template at the cursor, directly below the roll's origin, and moves the copy by a
// world-space offset that the roll's rotation does not turn. Parenting keeps the world position,
// so the copy stays where it was put and then rises with the roll. Activating it lets a template
// that is switched off in the scene still give visible lines.
engine::GameObject* Credits3D::Place(engine::GameObject* templ, const engine::Vector3& offset) {
    if (!templ) return nullptr;
    engine::Transform* self = GetGameObject()->GetTransform();
    const engine::Vector3 origin = self->Position();
    engine::GameObject* copy =
        engine::Instantiate(templ, origin + engine::Vector3(0, -currentOffset, 0) + offset, self->Rotation());
    copy->GetTransform()->SetParent(self, true);
    copy->SetActive(true);
    return copy;
}

// Moves the cursor to where the next item goes. lastYOffset therefore includes the spacing and
// extra gap after the last item, and Update uses it as the roll's bottom edge.
void Credits3D::Advance(float extraOffset) {
    currentOffset += creditsSpacing + extraOffset;
    lastYOffset = currentOffset;
}

// The cursor advances even when the template is null, so the lines after it and the total length
// stay the same; the result is then null.
engine::GameObject* Credits3D::CreateText(engine::GameObject* templ, const std::string& text, float extraOffset) {
    engine::GameObject* line = Place(templ, engine::Vector3(0, 0, 0));
    if (engine::TextMesh* mesh = TextOf(line)) mesh->text = text;
    Advance(extraOffset);
    return line;
}

// All three columns share one height because the cursor advances once, after the loop. They are
// set apart along z by the COLUMN_Z steps of 2.75 units.
void Credits3D::CreateThreeCollumnText(engine::GameObject* templ, const std::string& text1, const std::string& text2,
                                       const std::string& text3, float extraOffset) {
    const std::string* texts[3] = {&text1, &text2, &text3};
    for (int i = 0; i < 3; ++i) {
        engine::GameObject* column = Place(templ, engine::Vector3(0, 0, COLUMN_Z[i]));
        if (engine::TextMesh* mesh = TextOf(column)) {
            mesh->text = *texts[i];
            mesh->fontSize = COLUMN_FONT_SIZE;
            mesh->anchor = engine::TextAnchor::MiddleLeft;
        }
    }
    Advance(extraOffset);
}

// Moves an existing scene object into the roll instead of copying it. A null object still takes up
// its space.
engine::GameObject* Credits3D::SetObject(engine::GameObject* object, float extraOffset) {
    if (object) {
        engine::Transform* self = GetGameObject()->GetTransform();
        const engine::Vector3 origin = self->Position();
        object->GetTransform()->SetPosition(engine::Vector3(origin.x, origin.y - currentOffset, origin.z));
        object->GetTransform()->SetParent(self, true);
    }
    Advance(extraOffset);
    return object;
}

// Grows the rectangle around its centre: a width of 100 at scale 1.1 becomes 110 and x moves left
// by 5, half the growth.
engine::Rect Credits3D::Scale(const engine::Rect& rect, float scale) {
    return engine::Rect(rect.x - (rect.width * scale - rect.width) * 0.5f,
                        rect.y - (rect.height * scale - rect.height) * 0.5f, rect.width * scale, rect.height * scale);
}

// Leaves sceneFader null when the camera, its child or the component is missing, so users of the
// field must check it.
void Credits3D::FindSceneFader() {
    engine::GameObject* camera = engine::GameObject::FindWithTag("MainCamera");
    engine::Transform* fade = camera ? camera->GetTransform()->Find(SCENE_FADE_NAME) : nullptr;
    sceneFader = fade ? fade->GetGameObject()->GetComponent<SceneFader>() : nullptr;
}

// MeasureRoll goes first, as FrameRoll works from the camera sizes and the half width it records.
void Credits3D::Start() {
    const bool wide = GUIScaleUtility::Aspect == SupportedAspect::A16x10;
    internalBackRectangle = GUIScaleUtility::GetRectFromPercentage(wide ? backRectangle16x10 : backRectangle4x3);
    MeasureRoll();
    FrameRoll();
}

// Records both cameras' sizes before FrameRoll changes them, then finds how far the text reaches
// along the roll camera's right axis. Extents of -6 and 10 give a half width of 8 and move the
// camera to 2 on that axis.
void Credits3D::MeasureRoll() {
    if (engine::Camera* board = boardCamera.Get()) boardCameraSize = board->orthographicSize;
    engine::Camera* camera = rollCamera.Get();
    if (!camera) return;
    rollCameraSize = camera->orthographicSize;
    engine::Transform* view = camera->GetTransform();
    const engine::Vector3 right = view->Right();
    // The roll only rises, so its width across the view is taken once, from every line built.
    float lo = std::numeric_limits<float>::infinity(), hi = -lo;
    for (engine::TextMesh* line : GetGameObject()->GetComponentsInChildren<engine::TextMesh>(true)) {
        // Padding columns carry no text and must not widen or shift the measured extent.
        if (line->text.empty()) continue;
        const engine::Bounds b = line->WorldBounds();
        // The three bits of c pick minimum or maximum for x, y and z, which visits all eight
        // corners of the box. Projecting the corners keeps the result right when the camera's
        // right axis is not a world axis.
        for (int c = 0; c < 8; ++c) {
            const engine::Vector3 p{c & 1 ? b.Max().x : b.Min().x, c & 2 ? b.Max().y : b.Min().y,
                                    c & 4 ? b.Max().z : b.Min().z};
            lo = std::min(lo, engine::Vector3::Dot(p, right));
            hi = std::max(hi, engine::Vector3::Dot(p, right));
        }
    }
    // With no text measured, lo is still above hi; rollHalfWidth stays 0 and FrameRoll leaves the
    // roll camera alone.
    if (hi < lo) return;
    rollHalfWidth = (hi - lo) * 0.5f;
    // Across the roll's middle; along the view and up it the camera keeps its place.
    const float across = engine::Vector3::Dot(view->Position(), right);
    view->SetPosition(view->Position() + right * ((lo + hi) * 0.5f - across));
}

// Runs every frame so that a change of screen shape is followed. The sizes are derived from the
// recorded ones, not the current ones, so repeated calls do not add up.
void Credits3D::FrameRoll() {
    // An orthographic camera shows size times aspect to either side. A recorded size of 5 on a 4:3
    // screen becomes about 6.67, which shows the same 8.89 units as 5 does at 16:9.
    if (engine::Camera* board = boardCamera.Get(); board && board->Aspect() > 0.0f)
        board->orthographicSize = std::max(boardCameraSize, boardCameraSize * BOARD_ASPECT / board->Aspect());
    engine::Camera* camera = rollCamera.Get();
    if (!camera || rollHalfWidth <= 0.0f) return;
    const float aspect = camera->Aspect();
    if (aspect <= 0.0f) return;
    // The text may fill 1 - 2 * 0.04 = 0.92 of the width. A half width of 8 at 4:3 needs a size of
    // about 6.52, unless the recorded size is larger.
    camera->orthographicSize = std::max(rollCameraSize, rollHalfWidth / (aspect * (1.0f - 2.0f * ROLL_MARGIN)));
}

// False while there is no door or the door has not begun to fade the sounds, which keeps the roll
// from ending by itself. Once it has, a door without a music source counts as finished.
bool Credits3D::DoorMusicOver() const {
    if (!endSceneDoorOpener || !endSceneDoorOpener->FadesOutSounds()) return false;
    engine::AudioSource* music = endSceneDoorOpener->Music();
    return !music || !music->IsPlaying();
}

void Credits3D::Update() {
    FrameRoll();
    engine::Transform* self = GetGameObject()->GetTransform();
    engine::Vector3 p = self->Position();
    p.y += creditSpeed * engine::Time::DeltaTime();
    self->SetPosition(p);
    const float bottom = p.y - lastYOffset;
    // The logo is a child of the roll, so it is placed again after every move to stop it at height
    // 2.5. With a roll length of 100, a roll at y 30 puts it at -70; at y 105 the bottom is 5 and
    // the logo stays at 2.5.
    if (companyLogo) companyLogo->GetTransform()->SetPosition(engine::Vector3(p.x, std::min(2.5f, bottom), p.z));

    if (!fading && bottom > lastHeight && DoorMusicOver()) {
        if (sceneFader) sceneFader->load = SceneFader::Load::MainMenu;
        WorldState::SetState(WorldState::State::FadeOut);
        fading = true;
        if (AchievementManager* achievements = AchievementManager::Instance())
            achievements->ActivateAchievement(AchievementType::PatienceIsAVirtue);
    }
}

// The area is computed again on each call so the button follows the screen shape. No button is
// drawn on the TV platforms, during the fade-in or once leaving has begun.
void Credits3D::OnGUI() {
    GUIScaleUtility::Update();
    const bool wide = GUIScaleUtility::Aspect == SupportedAspect::A16x10;
    internalBackRectangle = GUIScaleUtility::GetRectFromPercentage(wide ? backRectangle16x10 : backRectangle4x3);
    if (GlobalVariables::isAndroidTV || GlobalVariables::IsAppleTV()) return;
    if (fading || WorldState::CurrentState == WorldState::State::FadeIn) return;
    engine::Rect rect = internalBackRectangle;
    // The press is tested against the unscaled area, so the enlarged button does not widen the
    // zone that triggers the enlargement.
    if (engine::Input::GetMouseButton(0) && rect.Contains(GUIScaleUtility::GetMousePosition()))
        rect = Scale(rect, 1.1f);
    if (engine::GUI::Button(rect, "", backButtonStyle)) GoBack();
}

void Credits3D::GoBack() {
    // A pause taken in the credits halves the listener volume; nothing would restore it once the scene is gone,
    // so leaving ends the pause first.
    TimeManager::SetMenuPause(false);
    // Awake's search may have come up empty, so it is tried once more before giving up on the
    // fader.
    if (!sceneFader) FindSceneFader();
    if (sceneFader) {
        sceneFader->time = SceneFader::TimeType::Real;
        sceneFader->load = SceneFader::Load::MainMenu;
    } else {
        engine::Logger::Warning("Credits3D: no SceneFader under the main camera's child \"SceneFade\".");
    }
    WorldState::SetState(WorldState::State::FadeOut);
    fading = true;
}

// The strings are the names these members have in the registry, separate from the C++ names. State
// that Awake and Start work out, such as fading or the measured sizes, is not listed.
void Credits3D::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<Credits3D, Behaviour>("Credits3D")
        .Field("backButtonStyle", &Credits3D::backButtonStyle)
        .Field("backRectangle4x3", &Credits3D::backRectangle4x3)
        .Field("backRectangle16x10", &Credits3D::backRectangle16x10)
        .Field("titleTemplate", &Credits3D::titleTemplate)
        .Field("nameTemplate", &Credits3D::nameTemplate)
        .Field("partnerLogo", &Credits3D::partnerLogo)
        .Field("companyLogo", &Credits3D::companyLogo)
        .Field("creditSpeed", &Credits3D::creditSpeed)
        .Field("creditsSpacing", &Credits3D::creditsSpacing)
        .Field("lastHeight", &Credits3D::lastHeight)
        .Field("rollCamera", &Credits3D::rollCamera)
        .Field("boardCamera", &Credits3D::boardCamera)
        .Method("GoBack", &Credits3D::GoBack);
}
