/*
 * Builds the main menu in code and drives it with scripted input. SetUp stores a builder under
 * "MainMenu"; loading that scene runs it and fills the fixture's references, after which OpenMenu
 * gives the panel 1.6 s to become available. Tap writes script text in the form that Play parses
 * and hands to the input system.
 */
#include "game/ui/MenuFixture.h"

#include <sstream>

namespace menutest {

std::string Tap(float x, float y) {
    std::ostringstream s;
    s << "0 touch 0 " << x << " " << y << "\n1 lift 0\n";
    return s.str();
}

void MenuTest::SetUp() {
    FlowTest::SetUp();
    engine::Screen::SetSize(1280, 800);
    engine::Runtime::Get().frameStarted +=
        engine::Delegate<>::Callable([] { engine::Input::BeginFrame(engine::Time::UnscaledDeltaTime()); });
    engine::GuiSystem::Get();
    // Stored here and run at load, so gui, worlds, buttons and the other references are unset
    // until the menu scene has loaded.
    source->scenes["MainMenu"] = [this](engine::Scene& scene) { BuildMenu(scene); };
}

void MenuTest::BuildMenu(engine::Scene& scene) {
    engine::GameObject* menu = testsupport::BuildObject(scene, "Menu");
    gui = menu->AddComponent<MainMenuGUI>();
    worlds = menu->AddComponent<WorldSelectMenu>();
    levels = menu->AddComponent<LevelSelectMenu>();
    scheme = menu->AddComponent<ControlSchemeMenu>();
    engine::GameObject* panel = testsupport::BuildObject(scene, "Panel");
    buttons = panel->AddComponent<MainMenuButtons>();
    buttons->fadeTime = 0.25f;
    gui->mainMenuButtons = buttons;
    engine::GameObject* backObject = testsupport::BuildObject(scene, "Back");
    testsupport::BuildObject(scene, "Picture", backObject)->AddComponent<engine::Image>();
    backMenu = backObject->AddComponent<BackMenu>();
    backMenu->fadeTime = 0.25f;
    worlds->backMenu = backMenu;
    levels->backMenu = backMenu;
    testsupport::BuildObject(scene, "Bell")->AddComponent<AudioHolder>();

    // The 16x10 members are the ones filled in because SetUp's screen is 1280 / 800 = 1.6; another
    // screen shape needs its own numbers here.
    worlds->size16x10 = {80.0f, 50.0f};
    worlds->titleSize = {60.0f, 12.0f};
    worlds->worldNameOffset = {0.0f, 78.0f};
    worlds->worldNameSize = {18.0f, 6.0f};
    worlds->rightArrowRectangle16x10 = {93.0f, 50.0f, 6.0f, 10.0f};
    worlds->leftArrowRectangle16x10 = {7.0f, 50.0f, 6.0f, 10.0f};
    levels->gridSize16x10 = {84.0f, 40.0f};
    levels->levelButtonSize16x10 = {27.0f, 40.0f};
    levels->rightArrowRectangle16x10 = {95.0f, 50.0f, 6.0f, 10.0f};
    levels->leftArrowRectangle16x10 = {5.0f, 50.0f, 6.0f, 10.0f};
}

SceneManager* MenuTest::OpenMenu() {
    SceneManager* director = StartInMenu();
    RunSeconds(1.6f);
    EXPECT_TRUE(buttons->IsAvailable());
    return director;
}

void MenuTest::Play(const std::string& text) {
    auto script = std::make_shared<engine::ScriptedInput>();
    // A text that does not parse ends Play before SetScript, so the input script set earlier, if
    // there was one, stays in place.
    ASSERT_TRUE(script->Parse(text)) << text;
    engine::Input::SetScript(script);
}

}  // namespace menutest
