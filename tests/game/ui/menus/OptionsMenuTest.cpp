/*
 * Drives the options panel through a menu scene built in code, checking what each way out of it
 * does to the game's settings. The fixture registers a scene builder, which creates the panel and
 * the row template when the menu scene is loaded; the tests then open the panel through the main
 * menu, as a player would. Changes go into the rows first, and the tests compare them with the
 * live state (language, quality flags, joystick flag) and with the stored configuration. Timing
 * matters: each step waits out a fade before looking.
 */
#include "engine/ui/canvas/Image.h"
#include "engine/ui/controls/Button.h"
#include "engine/ui/text/Text.h"
#include "game/flow/localisation/LocalizationManager.h"
#include "game/flow/saves/PersistenceManager.h"
#include "game/flow/settings/QualityManager.h"
#include "game/ui/MenuFixture.h"
#include "game/ui/input/MoveHandler.h"
#include "game/ui/menus/OptionsMenu.h"
#include "game/ui/menus/OptionsSetting.h"

using namespace menutest;
using Setting = OptionsMenu::Setting;

// The menu scene with the options panel: "Options Fields", "OKButton" and "BackButton" under it, and a value-row
// template (arrows, label, value and its button) as the authored scene has it.
class OptionsMenuTest : public MenuTest {
protected:
    // The builder is replaced after the base SetUp and before any test loads the menu. Nothing is
    // built here, so the fixture's pointers are filled only once the scene loads.
    void SetUp() override {
        MenuTest::SetUp();
        source->scenes["MainMenu"] = [this](engine::Scene& scene) {
            BuildMenu(scene);
            BuildOptions(scene);
        };
    }

    // Links the panel and the main menu both ways, so gui must already be set: BuildMenu runs
    // first.
    void BuildOptions(engine::Scene& scene) {
        engine::GameObject* row = testsupport::BuildObject(scene, "SettingRow");
        auto* setting = row->AddComponent<OptionsSetting>();
        setting->leftButton = testsupport::BuildObject(scene, "Left", row)->AddComponent<engine::Image>();
        setting->rightButton = testsupport::BuildObject(scene, "Right", row)->AddComponent<engine::Image>();
        setting->labelTextElement = testsupport::BuildObject(scene, "Label", row)->AddComponent<engine::Text>();
        setting->valueTextElement = testsupport::BuildObject(scene, "Value", row)->AddComponent<engine::Text>();
        engine::GameObject* value = testsupport::BuildObject(scene, "ValueButton", row);
        setting->valueButtonElement = value->AddComponent<engine::Button>();
        value->AddComponent<MoveHandler>();
        // Only a pattern for settingTemplate, so it is kept inactive and does not act as a row
        // itself.
        row->SetActive(false);

        engine::GameObject* panel = testsupport::BuildObject(scene, "Options");
        testsupport::BuildObject(scene, "Options Fields", panel);
        testsupport::BuildObject(scene, "OKButton", panel)->AddComponent<engine::Button>();
        testsupport::BuildObject(scene, "BackButton", panel)->AddComponent<engine::Button>();
        options = panel->AddComponent<OptionsMenu>();
        options->settingTemplate = row;
        options->mainMenu = gui;
        options->fadeTime = 0.25f;
        gui->optionsMenu = options;
    }

    // Relies on settings and optionsSettings being parallel: the same index names a setting and
    // its row. Gives null for a setting the panel does not offer, and most callers use the result
    // unchecked.
    Option* Row(Setting s) {
        for (size_t i = 0; i < options->settings.size(); ++i)
            if (options->settings[i] == s) return options->optionsSettings[i].Get();
        return nullptr;
    }

    // Opens the options from the main menu and waits for them to come in.
    void OpenOptions() {
        gui->OptionsEvent();
        RunSeconds(0.6f + options->fadeTime);
        ASSERT_TRUE(options->GetGameObject()->ActiveSelf());
    }

    // Moves three rows off their starting values (Language 0 to 1, ImageEffects 1 to 0,
    // VirtualController 0 to 1), so that keeping and dropping the changes give different results.
    void ChangeRows() {
        Row(Setting::Language)->SetSelection(1);
        Row(Setting::ImageEffects)->SetSelection(0);
        Row(Setting::VirtualController)->SetSelection(1);
    }

    engine::Ref<OptionsMenu> options;
};

TEST_F(OptionsMenuTest, BackLeavesEverySettingAsItWasAndReopeningShowsTheStoredValues) {
    OpenMenu();
    EXPECT_FALSE(options->GetGameObject()->ActiveSelf()) << "hidden after the first frame";
    ASSERT_EQ(options->settings, (std::vector<Setting>{Setting::Language, Setting::ImageEffects, Setting::Antialiasing,
                                                       Setting::MobileResolution, Setting::VirtualController}));
    QualityManager* quality = QualityManager::Instance();
    OpenOptions();
    EXPECT_EQ(Row(Setting::ImageEffects)->GetSelection(), 1);
    ChangeRows();
    Play("0 key tap escape\n");
    RunSeconds(options->fadeTime + 0.1f);
    EXPECT_FALSE(options->GetGameObject()->ActiveSelf());
    EXPECT_EQ(LocalizationManager::Language(), 0);
    EXPECT_TRUE(quality->Bloom);
    EXPECT_FALSE(ControllerHandler::useVirtualJoystick);
    // HasKey rather than GetBool: a stored false would look the same as nothing stored.
    EXPECT_FALSE(PersistenceManager::Configuration().HasKey("VirtualController"));

    // The main menu needs this time to come back before it takes another choice.
    RunSeconds(1.6f);
    OpenOptions();
    EXPECT_EQ(Row(Setting::Language)->GetSelection(), 0);
    EXPECT_EQ(Row(Setting::ImageEffects)->GetSelection(), 1);
    EXPECT_EQ(Row(Setting::VirtualController)->GetSelection(), 0);
}

// OK applies every row and stores it; Escape pressed during OK's fade-out does not undo it.
TEST_F(OptionsMenuTest, OkAppliesAndStoresTheRowsEvenWhenEscapeFollows) {
    OpenMenu();
    QualityManager* quality = QualityManager::Instance();
    OpenOptions();
    ChangeRows();
    options->MainMenuSaveEvent();
    // Frame 1 falls well inside the 0.25 second fade-out.
    Play("1 key tap escape\n");
    RunSeconds(options->fadeTime + 0.1f);
    EXPECT_EQ(LocalizationManager::Language(), 1);
    // The single ImageEffects row at 0 switches all three of these flags off.
    EXPECT_FALSE(quality->HighQualityVignettingEnabled);
    EXPECT_FALSE(quality->Bloom);
    EXPECT_FALSE(quality->ColorCorrectionCurvesEnabled);
    EXPECT_TRUE(ControllerHandler::useVirtualJoystick);
    Configuration& settings = PersistenceManager::Configuration();
    // The fallback is the opposite of the expected value, so only a stored entry can pass.
    EXPECT_TRUE(settings.GetBool("VirtualController", false)) << "stored now, not at a later level's resume";
    EXPECT_EQ(settings.GetInt("Language", -1), 1);

    // The rows speak the new language at once; the language names stay in their own.
    EXPECT_EQ(Row(Setting::Language)->GetLabel(), "Sprache");
    EXPECT_EQ(Row(Setting::ImageEffects)->GetValues(), (std::vector<std::string>{"Aus", "An"}));
    EXPECT_EQ(Row(Setting::Language)->GetValues().at(0), "English");
    // The main menu is either back already or has its return scheduled; NEVER stands for no time
    // set.
    EXPECT_TRUE(buttons->GetGameObject()->ActiveSelf() || gui->fadeInButtonsTime < MainMenuGUI::NEVER);
}

// A row's arrows show only while a step that way is possible, and steps past either end keep the value.
TEST_F(OptionsMenuTest, ArrowsFollowTheEndsOfTheValues) {
    OpenMenu();
    OpenOptions();
    auto* row = dynamic_cast<OptionsSetting*>(Row(Setting::Antialiasing));
    ASSERT_NE(row, nullptr);
    row->SetSelection(0);
    EXPECT_FALSE(row->leftButton->Enabled());
    EXPECT_TRUE(row->rightButton->Enabled());
    row->MoveBackEvent();
    EXPECT_EQ(row->GetSelection(), 0);
    // Four values, 0 to 3: the first three steps reach the end and the last two change nothing.
    for (int i = 0; i < 5; ++i) row->MoveForwardEvent();
    EXPECT_EQ(row->GetSelection(), 3);
    EXPECT_EQ(row->valueTextElement->GetText(), "x8");
    EXPECT_TRUE(row->leftButton->Enabled());
    EXPECT_FALSE(row->rightButton->Enabled());
    // The keyboard or pad route: a move to the left steps back like the left arrow, from 3 to 2.
    engine::AxisEventData left(nullptr);
    left.moveDir = engine::MoveDirection::Left;
    row->MoveEvent(left);
    EXPECT_EQ(row->GetSelection(), 2);
}
