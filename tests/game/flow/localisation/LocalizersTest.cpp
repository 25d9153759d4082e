/*
 * Runs the localising components through real frames and language switches and checks what lands
 * on the text, font, material or image they serve. A typical test builds its objects, lets a frame
 * pass so that the components start, then calls LocalizationManager::SetLanguage, which reaches
 * them through OnLanguageChanged. The number given there is a column position: in the small table
 * of the asset test 0 is English and 1 is German. The event, the resource root and LC_ALL belong
 * to the whole process, so the fixture prepares them before a test and clears or puts them back
 * after it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/Engine.h"
#include "engine/registry/TypeInfo.h"
#include "engine/rendering/meshes/MeshRenderer.h"
#include "engine/resources/Resources.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/text/Text.h"
#include "game/GameFixture.h"
#include "game/GameTypes.h"
#include "game/flow/localisation/LocalizationManager.h"
#include "game/flow/localisation/LocalizeRendererMaterial.h"
#include "game/flow/localisation/LocalizeUiImage.h"
#include "game/flow/localisation/NextDreamLocalizer.h"
#include "game/flow/localisation/SetTextFontByLanguage.h"
#include "game/flow/localisation/TextLocalizer.h"

namespace {

using engine::GameObject;

// The game's resources on an English system.
class LocalizersTest : public gametest::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        engine::RegisterAllEngineTypes(engine::TypeRegistry::Get());
        RegisterGameTypes(engine::TypeRegistry::Get());
        // Read before SetRoot replaces it, because TearDown hands this value back to whatever runs
        // next in the process.
        previousRoot = engine::Resources::Root();
        engine::Resources::SetRoot(std::string(ULORRA_SOURCE_ASSETS) + "/resources");
        // The last argument overwrites a value that is already set, so the English start does not
        // depend on the machine's own locale.
        setenv("LC_ALL", "en_US.UTF-8", 1);
        // Handlers left by an earlier test would belong to its objects and would upset the count
        // of zero that a test below expects.
        LocalizationManager::OnLanguageChanged.Clear();
    }
    void TearDown() override {
        LocalizationManager::OnLanguageChanged.Clear();
        unsetenv("LC_ALL");
        engine::Resources::SetRoot(previousRoot);
        GameTest::TearDown();
    }
    std::string previousRoot;
};

TEST_F(LocalizersTest, ATextFollowsTheLanguage) {
    GameObject* label = GameObject::Create("Label");
    engine::Text* text = label->AddComponent<engine::Text>();
    TextLocalizer* localizer = label->AddComponent<TextLocalizer>();
    localizer->localizationID = "NextDream";
    localizer->toUpper = true;
    Frames(1);
    EXPECT_EQ("NEXT DREAM", text->GetText());
    // No frame runs between the switch and the check, so the text must change within SetLanguage
    // itself. Upper case has to reach beyond ASCII, to Ä here and to Cyrillic next, while Japanese
    // has no case.
    LocalizationManager::SetLanguage(1);
    EXPECT_EQ("NÄCHSTER TRAUM", text->GetText());
    LocalizationManager::SetLanguage(7);
    EXPECT_EQ("СЛЕДУЮЩИЙ СОН", text->GetText());
    LocalizationManager::SetLanguage(5);
    EXPECT_EQ("次の夢へ", text->GetText());

    // Gone, it is called no more.
    engine::Object::Destroy(label);
    Frames(1);
    LocalizationManager::SetLanguage(0);
    // SetUp emptied the event, so a count of zero means the localizer took its own handler off.
    EXPECT_EQ(0, static_cast<int>(LocalizationManager::OnLanguageChanged.Count()));
}

TEST_F(LocalizersTest, WithoutATextTheLocalizerSaysSo) {
    GameObject::Create("Empty")->AddComponent<TextLocalizer>()->localizationID = "NextDream";
    GameObject::Create("Button")->AddComponent<NextDreamLocalizer>();
    Frames(1);
    // One message from each of the two objects, although only the first was given an id.
    EXPECT_EQ(2, log.Count("Missing Text Component"));
}

TEST_F(LocalizersTest, TheNextLevelCaptionOutsideTheLastLevel) {
    GameObject* button = GameObject::Create("Next");
    engine::Text* text = button->AddComponent<engine::Text>();
    NextDreamLocalizer* localizer = button->AddComponent<NextDreamLocalizer>();
    Frames(1);
    // The test sets no id, so the component must have chosen it. Without toUpper the table's own
    // spelling comes through.
    EXPECT_EQ("NextDream", localizer->localizationID);
    EXPECT_EQ("Next dream", text->GetText());
    LocalizationManager::SetLanguage(3);
    EXPECT_EQ("Rêve suivant", text->GetText());
}

TEST_F(LocalizersTest, AFontForOneLanguage) {
    GameObject* label = GameObject::Create("Label");
    engine::Text* text = label->AddComponent<engine::Text>();
    text->SetFont("DejaVu Sans");
    SetTextFontByLanguage* fonts = label->AddComponent<SetTextFontByLanguage>();
    fonts->text = text;
    fonts->font = "Japanese Face";
    Frames(1);
    // The replacement font must wait: English is active during this first frame.
    EXPECT_EQ("DejaVu Sans", text->GetFont());
    LocalizationManager::SetLanguage(5);
    Frames(1);
    EXPECT_EQ("Japanese Face", text->GetFont());
    // Going back needs the font that the text had at the start, so the component has to remember
    // it before the swap.
    LocalizationManager::SetLanguage(2);
    Frames(1);
    EXPECT_EQ("DejaVu Sans", text->GetFont());
}

TEST_F(LocalizersTest, AssetsChosenThroughTheTable) {
    // Put in place before any component starts, so the first lookup already uses it. The blanks
    // and the tab around the first path must be trimmed, as the check for "Materials/Wood" shows.
    LocalizationManager::Instance()->table = LocaleTable::Parse("Id,English,German\n"
                                                                "SignMaterial,  Materials/Wood \t,Materials/Quilt\n"
                                                                "Escape,../../secret,/etc/passwd\n");
    GameObject* sign = GameObject::Create("Sign");
    engine::MeshRenderer* renderer = sign->AddComponent<engine::MeshRenderer>();
    LocalizeRendererMaterial* localized = sign->AddComponent<LocalizeRendererMaterial>();
    localized->targetRenderer = renderer;
    localized->material.mode = LocalizationMode::Localized;
    localized->material.localizationId = "SignMaterial";
    Frames(1);
    ASSERT_NE(nullptr, renderer->SharedMaterial());
    EXPECT_EQ("Materials/Wood", engine::Resources::PathOf(renderer->SharedMaterial()));
    LocalizationManager::SetLanguage(1);
    EXPECT_EQ("Materials/Quilt", engine::Resources::PathOf(renderer->SharedMaterial()));

    // A text that is no resource path inside the resources folder gives none.
    LocalizedMaterial escape;
    escape.mode = LocalizationMode::Localized;
    escape.localizationId = "Escape";
    // German is still active, so this looks up the absolute path; after the switch below, the
    // English cell climbs out with "..".
    EXPECT_EQ(nullptr, escape.Value());
    LocalizationManager::SetLanguage(0);
    EXPECT_EQ(nullptr, escape.Value());
    escape.localizationId = "NoSuchId";
    EXPECT_EQ(nullptr, escape.Value());
    // Not localised: the fixed asset.
    escape.mode = LocalizationMode::NotLocalized;
    // The id still names no row, so a result here shows that the mode is decided before the table
    // is asked.
    escape.resource = renderer->SharedMaterial();
    EXPECT_EQ(renderer->SharedMaterial(), escape.Value());

    GameObject* poster = GameObject::Create("Poster");
    engine::Image* image = poster->AddComponent<engine::Image>();
    LocalizeUiImage* picture = poster->AddComponent<LocalizeUiImage>();
    picture->TargetImage = image;
    picture->Sprite.mode = LocalizationMode::Localized;
    picture->Sprite.localizationId = "NoSuchId";
    Frames(1);
    EXPECT_EQ(nullptr, image->GetSprite());
}

}  // namespace
