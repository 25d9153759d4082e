/*
 * Builds the options rows from templates in Awake and moves values between them and the running
 * settings. A row's selection is an index into its value list: LoadSetting turns the current state
 * into that index and ApplySetting turns it back. FadeIn reloads the rows and starts the fade,
 * Update steps it, and Leave stores an action that Update runs once the menu has faded out. The
 * text lists are built again when the language changes. Choices reach the settings through
 * SaveSettings, which only the saving exit calls.
 */
#include "game/ui/menus/OptionsMenu.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/platform/Screen.h"
#include "engine/registry/TypeBuilder.h"
#include "engine/ui/events/EventSystem.h"
#include "game/flow/director/GlobalVariables.h"
#include "game/flow/localisation/LocalizationManager.h"
#include "game/flow/saves/PersistenceManager.h"
#include "game/flow/settings/QualityManager.h"
#include "game/level/effects/FullscreenEffects.h"
#include "game/ui/input/ControllerHandler.h"
#include "game/ui/menus/ControllerMenu.h"
#include "game/ui/menus/MainMenuGUI.h"
#include "game/ui/menus/OptionsButton.h"
#include "game/ui/menus/OptionsSetting.h"

// String resource ids, indexed by the value of Setting, so the order must follow that enum. The
// plain and the restart kind of antialiasing share a label, as do the two kinds of resolution.
const std::array<const char*, OptionsMenu::SETTING_COUNT> OptionsMenu::SETTING_LABELS{
    "MenuAntialiasing", "MenuAntialiasing", "MenuImageEffects", "MenuResolution",
    "MenuResolution",   "MenuFullScreen",   "MenuVSync",        "MenuVirtualController",
    "MenuControls",     "MenuLanguage",     "MenuHelp"};

namespace {

// Ignores case. The length test keeps std::equal inside b, and the casts keep negative char values
// away from tolower.
bool SameOptionName(const std::string& a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// Looks at direct children only and returns the first match, or null when there is none.
engine::GameObject* DirectChild(engine::GameObject* parent, std::string_view name) {
    engine::Transform* t = parent->GetTransform();
    for (int i = 0; i < t->ChildCount(); ++i)
        if (SameOptionName(t->GetChild(i)->GetGameObject()->name, name)) return t->GetChild(i)->GetGameObject();
    return nullptr;
}

// Decides which template Awake copies for a row: the button one for these two, the value one for
// the rest.
bool IsButtonRow(OptionsMenu::Setting s) {
    return s == OptionsMenu::Setting::ShowControls || s == OptionsMenu::Setting::Help;
}

void ClearOptionsSelection() {
    if (auto* events = engine::EventSystem::Current()) events->SetSelectedGameObject(nullptr);
}

}  // namespace

// Overwrites the alpha and keeps the colour. Since it doesn't scale, an element that was half
// transparent by design ends a fade-in at 1.
void OptionsMenu::Fadeable::SetAlpha(float alpha) {
    if (text) {
        engine::Color c = text->Color();
        c.a = alpha;
        text->SetColor(c);
    }
    if (image) {
        engine::Color c = image->Color();
        c.a = alpha;
        image->SetColor(c);
    }
}

// The order here is the order of the rows on screen. Language has to stay first, because Awake
// takes the default selection from the front row.
std::vector<OptionsMenu::Setting> OptionsMenu::SettingsForDevice() {
    std::vector<Setting> list{Setting::Language, Setting::ImageEffects, Setting::Antialiasing,
                              Setting::MobileResolution};
    list.push_back(GlobalVariables::isAndroidTV ? Setting::ShowControls : Setting::VirtualController);
    return list;
}

void OptionsMenu::Awake() {
    settings = SettingsForDevice();
    // OnDestroy has to build the same delegate to remove this one.
    LocalizationManager::OnLanguageChanged.Subscribe(engine::Delegate<int>(this, &OptionsMenu::LanguageChanged));
    subscribed = true;
    engine::GameObject* own = GetGameObject();
    optionsFields = DirectChild(own, "Options Fields");
    if (engine::GameObject* ok = DirectChild(own, "OKButton")) okButton = ok->GetComponent<engine::Button>();
    if (engine::GameObject* bk = DirectChild(own, "BackButton")) backButton = bk->GetComponent<engine::Button>();
    // The value lists have to exist before ApplyTexts below hands them to the rows.
    BuildValues();

    for (Setting setting : settings) {
        engine::GameObject* source = IsButtonRow(setting) ? buttonTemplate.Get() : settingTemplate.Get();
        if (!source || !optionsFields) {
            engine::Logger::Error("OptionsMenu: a row template or \"Options Fields\" is missing");
            break;
        }
        engine::GameObject* row = engine::Instantiate(source, optionsFields->GetTransform(), false);
        // The copy of an inactive template starts inactive. A row has to be awake before it is
        // used: OptionsButton finds its button and texts in Awake, and GetSelectable below depends
        // on them.
        row->SetActive(true);
        Option* option = row->GetComponent<Option>();
        if (!option) {
            engine::Logger::Error("OptionsMenu: a row template has no options row component");
            continue;
        }
        // Button rows receive a click handler, whereas value rows start from the current state of
        // their setting.
        if (auto* button = dynamic_cast<OptionsButton*>(option)) {
            if (setting == Setting::ShowControls) button->SetEvent([this] { ShowControlsEvent(); });
            if (setting == Setting::Help) button->SetEvent([this] { ShowHelpEvent(); });
        } else {
            option->SetSelection(LoadSetting(setting));
        }
        // Appended in the order of settings, because later loops pair the two lists by index.
        optionsSettings.push_back(option);
    }

    // OK and Back lead up to the last row and sideways to each other. With no rows the upward link
    // is null.
    engine::Selectable* last = optionsSettings.empty() ? nullptr : optionsSettings.back()->GetSelectable();
    if (okButton) {
        engine::Navigation nav;
        nav.mode = engine::Navigation::Mode::Explicit;
        nav.selectOnUp = last;
        nav.selectOnLeft = backButton.Get();
        okButton->navigation = nav;
    }
    if (backButton) {
        engine::Navigation nav;
        nav.mode = engine::Navigation::Mode::Explicit;
        nav.selectOnUp = last;
        nav.selectOnRight = okButton.Get();
        backButton->navigation = nav;
    }
    // Update falls back on this object when a pad or keyboard is in use and nothing is selected.
    if (!optionsSettings.empty())
        if (engine::Transform* value = optionsSettings.front()->GetGameObject()->GetTransform()->Find("ValueButton"))
            languageObject = value->GetGameObject();
    ApplyTexts();

    // Collected after the rows were made, so their texts and images fade too. Anything added to
    // the menu later would not be in this list.
    for (engine::Text* text : own->GetComponentsInChildren<engine::Text>(true))
        fadeables.push_back({text, nullptr, text->GetGameObject()});
    for (engine::Image* image : own->GetComponentsInChildren<engine::Image>(true))
        fadeables.push_back({nullptr, image, image->GetGameObject()});
    SetAlpha(0.0f);
}

// The delegate holds a raw this, so a language change after destruction would call into a dead
// object. The flag skips the removal if Awake never subscribed.
void OptionsMenu::OnDestroy() {
    if (subscribed)
        LocalizationManager::OnLanguageChanged.Unsubscribe(engine::Delegate<int>(this, &OptionsMenu::LanguageChanged));
    subscribed = false;
}

void OptionsMenu::Start() { StartCoroutine(HideAfterFirstDraw()); }

// The menu stays active through its first frame, invisible at alpha 0, and is switched off at the
// end of it until FadeIn is called.
engine::Routine OptionsMenu::HideAfterFirstDraw() {
    co_await engine::WaitForEndOfFrame{};
    GetGameObject()->SetActive(false);
}

// Fills the lists in the current language. Positions carry meaning: index 2 for antialiasing shows
// x4 and is the number ApplySetting casts to the enum, so entries can't be reordered here alone.
void OptionsMenu::BuildValues() {
    auto text = [](const char* id) { return LocalizationManager::GetStringResource(id); };
    const std::vector<std::string> offOn{text(OFF_ID), text(ON_ID)};
    const std::vector<std::string> antialiasing{text(OFF_ID), "x2", "x4", "x8"};
    std::vector<std::string> resolutions;
    // Keeps the order of Screen::Resolutions, which LoadSetting and ApplySetting index in the same
    // way.
    for (const engine::Resolution& r : engine::Screen::Resolutions())
        resolutions.push_back(std::to_string(r.width) + "x" + std::to_string(r.height));
    // The position of an entry is the language number that LoadSetting returns and SetLanguage
    // takes.
    std::vector<std::string> languages;
    for (int i = 0; i < LocalizationManager::LanguageCount(); ++i)
        languages.push_back(LocalizationManager::GetStringResource("Language", i));
    auto at = [this](Setting s) -> std::vector<std::string>& { return settingValues[static_cast<int>(s)]; };
    at(Setting::Antialiasing) = antialiasing;
    at(Setting::RestartAntialiasing) = antialiasing;
    at(Setting::ImageEffects) = offOn;
    at(Setting::Resolution) = resolutions;
    at(Setting::MobileResolution) = {text(LOW_ID), text(MEDIUM_ID), text(FULL_ID)};
    at(Setting::FullScreen) = offOn;
    at(Setting::VerticalSync) = offOn;
    at(Setting::VirtualController) = offOn;
    at(Setting::ShowControls) = {text("MenuShowControls")};
    at(Setting::Language) = languages;
    at(Setting::Help) = {text("MenuHelpMenu")};
}

void OptionsMenu::ApplyTexts() {
    // The second bound covers a row list that ended early because a template was missing.
    for (size_t i = 0; i < optionsSettings.size() && i < settings.size(); ++i) {
        Option* option = optionsSettings[i].Get();
        if (!option) continue;
        const int s = static_cast<int>(settings[i]);
        option->SetLabel(LocalizationManager::GetStringResource(SETTING_LABELS[s]));
        option->SetValues(settingValues[s]);
    }
}

// The lists are rebuilt first, since ApplyTexts copies from them. The language number isn't
// needed, as the lookups use the current language.
void OptionsMenu::LanguageChanged(int) {
    BuildValues();
    ApplyTexts();
}

// Returns the index to select in the setting's value list. Without a QualityManager the quality
// settings read as 0, the first entry.
int OptionsMenu::LoadSetting(Setting setting) {
    QualityManager* quality = QualityManager::Instance();
    switch (setting) {
        case Setting::Antialiasing: return quality ? static_cast<int>(quality->AntiAliasing) : 0;
        case Setting::ImageEffects: return quality && quality->ImageEffectsEnabled() ? 1 : 0;
        case Setting::Resolution: {
            // The first entry with exactly the current width and height wins; a window of another
            // size falls back on entry 0.
            const auto list = engine::Screen::Resolutions();
            for (size_t i = 0; i < list.size(); ++i)
                if (list[i].width == engine::Screen::Width() && list[i].height == engine::Screen::Height())
                    return static_cast<int>(i);
            return 0;
        }
        case Setting::MobileResolution: return quality ? static_cast<int>(quality->AndroidResolution()) : 0;
        case Setting::FullScreen: return engine::Screen::FullScreen() ? 1 : 0;
        case Setting::VerticalSync: return 1;
        case Setting::VirtualController: return ControllerHandler::useVirtualJoystick ? 1 : 0;
        case Setting::Language: return LocalizationManager::Language();
        default: return 0;
    }
}

// fullScreenChoice is -1 when there is no full-screen row, which keeps the current mode; 0 asks
// for a window and 1 for full screen. It is used by the Resolution case, because SetResolution
// takes size and mode together.
void OptionsMenu::ApplySetting(Setting setting, int s, int fullScreenChoice) {
    QualityManager* quality = QualityManager::Instance();
    switch (setting) {
        case Setting::Antialiasing:
            // The clamp keeps the cast within the four listed amounts: a selection of 7 becomes 3.
            if (quality) quality->AntiAliasing = static_cast<QualityManager::AntiAliasingAmount>(std::clamp(s, 0, 3));
            break;
        case Setting::ImageEffects:
            // One on/off row drives three separate effects.
            if (quality) {
                quality->HighQualityVignettingEnabled = s > 0;
                quality->Bloom = s > 0;
                quality->ColorCorrectionCurvesEnabled = s > 0;
            }
            break;
        case Setting::Resolution: {
            // The list is fetched afresh and may be shorter than when the row was filled, so an
            // index outside it is ignored.
            const auto list = engine::Screen::Resolutions();
            if (s >= 0 && s < static_cast<int>(list.size()))
                engine::Screen::SetResolution(
                    list[s].width, list[s].height,
                    fullScreenChoice < 0 ? engine::Screen::FullScreen() : fullScreenChoice > 0);
            break;
        }
        case Setting::MobileResolution:
            if (quality)
                quality->SetAndroidResolution(
                    static_cast<QualityManager::AndroidResolutionAmount>(std::clamp(s, 0, 2)));
            break;
        case Setting::VirtualController:
            ControllerHandler::useVirtualJoystick = s > 0;
            // Written here so the choice survives a quit before the next level; the caller saves the store.
            PersistenceManager::Configuration().SetBool(VIRTUAL_CONTROLLER_KEY, s > 0);
            break;
        case Setting::Language: LocalizationManager::SetLanguage(s); break;
        default: break;
    }
}

void OptionsMenu::SaveSettings() {
    // A first pass finds the full-screen choice, so the resolution gets it wherever the two rows
    // stand in the list.
    int fullScreenChoice = -1;
    for (size_t i = 0; i < settings.size() && i < optionsSettings.size(); ++i)
        if (settings[i] == Setting::FullScreen && optionsSettings[i])
            fullScreenChoice = optionsSettings[i]->GetSelection();
    for (size_t i = 0; i < settings.size() && i < optionsSettings.size(); ++i)
        if (optionsSettings[i]) ApplySetting(settings[i], optionsSettings[i]->GetSelection(), fullScreenChoice);
    if (QualityManager* quality = QualityManager::Instance()) quality->SaveSettings();
    // Comes after all the rows, so that the virtual controller choice written by ApplySetting is
    // in the saved store.
    PersistenceManager::Configuration().Save();
    // Refreshed last, once the quality flags have their new values.
    if (FullscreenEffects* effects = engine::FindObjectOfType<FullscreenEffects>()) effects->Refresh();
}

// Reloading the selections drops changes that were left unsaved on the last visit. Clearing
// leaving and fadeAction lets the menu be left again and discards an exit that had not finished.
void OptionsMenu::FadeIn() {
    for (size_t i = 0; i < settings.size() && i < optionsSettings.size(); ++i)
        if (optionsSettings[i]) optionsSettings[i]->SetSelection(LoadSetting(settings[i]));
    leaving = false;
    // Made invisible before it is activated, so it can't flash up at an old alpha.
    SetAlpha(0.0f);
    GetGameObject()->SetActive(true);
    targetAlpha = 1.0f;
    isFading = true;
    fadeAction = nullptr;
}

// currentAlpha is kept in step, so the next fade starts from what is on screen.
void OptionsMenu::SetAlpha(float alpha) {
    for (Fadeable& f : fadeables) f.SetAlpha(alpha);
    currentAlpha = alpha;
}

void OptionsMenu::Deactivate() {
    // Cleared first, so the event system doesn't keep a selected object inside a hidden menu.
    ClearOptionsSelection();
    GetGameObject()->SetActive(false);
}

// The first exit wins: later calls return false and their action is dropped, so pressing Back
// twice can't bring the main menu in twice. Called during a fade-in at alpha 0.6, it turns the
// fade round from there.
bool OptionsMenu::Leave(std::function<void()> then) {
    if (leaving) return false;
    leaving = true;
    fadeAction = std::move(then);
    targetAlpha = 0.0f;
    isFading = true;
    return true;
}

void OptionsMenu::MainMenuSaveEvent() {
    Leave([this] {
        Deactivate();
        if (mainMenu) mainMenu->FadeIn();
        SaveSettings();
    });
}

// Leaves without SaveSettings, so the next FadeIn sets the rows back to the current state.
void OptionsMenu::MainMenuEvent() {
    Leave([this] {
        Deactivate();
        if (mainMenu) mainMenu->FadeIn();
    });
}

void OptionsMenu::ShowControlsEvent() {
    // Tested ahead of Leave's own check so that a press during the fade-out makes no click.
    if (leaving) return;
    if (mainMenu) mainMenu->ButtonSound();
    Leave([this] {
        Deactivate();
        if (controllerMenu) controllerMenu->FadeIn();
    });
}

void OptionsMenu::ShowHelpEvent() {
    if (mainMenu) mainMenu->ButtonSound();
}

void OptionsMenu::Update() {
    const auto mode = ControllerHandler::ControlMode;
    if (mode == ControllerHandler::ControlType::Controller || mode == ControllerHandler::ControlType::Keyboard) {
        engine::EventSystem* events = engine::EventSystem::Current();
        if (events && !events->CurrentSelectedGameObject() && languageObject)
            events->SetSelectedGameObject(languageObject.Get());
    }
    // This can hold again while the menu is fading out; Leave ignores the repeats.
    if (engine::Input::GetKeyDown(engine::KeyCode::Escape) || ControllerHandler::Back ||
        (GlobalVariables::IsAppleTV() && ControllerHandler::Pause))
        MainMenuEvent();
    if (!isFading) return;
    // With a fadeTime of 0.5 and frames of 0.1 seconds the step is 0.2, about five frames for a
    // full fade. A fadeTime of zero or less finishes in one frame.
    const float step = fadeTime > 0.0f ? engine::Time::DeltaTime() / fadeTime : 1.0f;
    SetAlpha(engine::Mathf::MoveTowards(currentAlpha, targetAlpha, step));
    // The exact comparison works because MoveTowards returns the target itself once it is within
    // one step.
    isFading = currentAlpha != targetAlpha;
    if (!isFading && fadeAction) {
        // Emptied before the call, so an action that starts another fade can store its own
        // follow-up without it being wiped.
        auto run = std::move(fadeAction);
        fadeAction = nullptr;
        run();
    }
}

// The buttons and the row container are not registered: Awake finds them by child name, so
// renaming those children breaks the link.
void OptionsMenu::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<OptionsMenu, Behaviour>("OptionsMenu")
        .Field("mainMenu", &OptionsMenu::mainMenu)
        .Field("controllerMenu", &OptionsMenu::controllerMenu)
        .Field("fadeTime", &OptionsMenu::fadeTime)
        .Field("settingTemplate", &OptionsMenu::settingTemplate)
        .Field("buttonTemplate", &OptionsMenu::buttonTemplate)
        .Method("FadeIn", &OptionsMenu::FadeIn)
        .Method("MainMenuSaveEvent", &OptionsMenu::MainMenuSaveEvent)
        .Method("MainMenuEvent", &OptionsMenu::MainMenuEvent)
        .Method("ShowControlsEvent", &OptionsMenu::ShowControlsEvent)
        .Method("ShowHelpEvent", &OptionsMenu::ShowHelpEvent)
        .Method("SetAlpha", &OptionsMenu::SetAlpha);
}
