#pragma once

#include <string>

#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/gui/GUIStyle.h"
#include "engine/math/Rect.h"
#include "game/flow/director/SceneFader.h"

namespace engine {
class Camera;
class TypeRegistry;
}  // namespace engine

class ICreditsDoor;

// The credits scene's roll, one per credits scene, found by type. At creation it builds a column of 3D text lines
// (role titles and names, three-column supporter rows, two logos, closing lines) under its own object; every frame
// the column rises. Once its bottom has passed lastHeight and the bed music that the exit door starts has ended,
// it fades to the main menu and unlocks PatienceIsAVirtue. GoBack (the back button, or the creature on Back or
// Escape) leaves earlier.
class Credits3D : public engine::Behaviour {
public:
    static constexpr const char* SCENE_FADE_NAME = "SceneFade";
    static constexpr float COLUMN_Z[3] = {3.7f, 0.95f, -1.8f};
    static constexpr int COLUMN_FONT_SIZE = 25;

    engine::GUIStyle backButtonStyle;
    // Left, top, width and height in percent of the virtual screen.
    engine::Rect backRectangle4x3;
    engine::Rect backRectangle16x10;
    // Templates with a 3D text mesh: a title line and a name line.
    engine::Ref<engine::GameObject> titleTemplate;
    engine::Ref<engine::GameObject> nameTemplate;
    engine::Ref<engine::GameObject> partnerLogo;
    engine::Ref<engine::GameObject> companyLogo;
    float creditSpeed = 10.0f;
    float creditsSpacing = 2.0f;
    // The height the bottom of the roll must pass before the scene may end.
    float lastHeight = 0.0f;
    // The orthographic camera that shows the roll, looking across it. Its size in the scene is the least it
    // shows; on a screen too narrow for the roll's width (its three columns of supporters) it sees farther, so
    // every column shows whole from 4:3 to 21:9, and it is centred across the roll.
    engine::Ref<engine::Camera> rollCamera;
    // The share of the roll camera's width kept clear on either side of the roll.
    static constexpr float ROLL_MARGIN = 0.04f;
    // The camera that shows the board beside the roll. It is laid out for a 16:9 screen: on a narrower one it
    // sees farther, keeping the width it shows there, so the board stays beside the roll, never under it.
    engine::Ref<engine::Camera> boardCamera;
    static constexpr float BOARD_ASPECT = 16.0f / 9.0f;

    // Leaves the credits now: the scene fader fades out on real time (so it also completes while the game is
    // paused) and then loads the main menu; WorldState becomes FadeOut. No achievement.
    void GoBack();

    engine::GameObject* CreateText(engine::GameObject* templ, const std::string& text, float extraOffset = 0.0f);
    void CreateThreeCollumnText(engine::GameObject* templ, const std::string& text1, const std::string& text2,
                                const std::string& text3, float extraOffset = 0.0f);
    engine::GameObject* SetObject(engine::GameObject* object, float extraOffset = 0.0f);
    static engine::Rect Scale(const engine::Rect& rect, float scale);

    // The roll's length: the depth of the last placed item below the roll's origin.
    float LastYOffset() const { return lastYOffset; }

    // The fade to the main menu has begun.
    bool fading = false;
    // The fader under the main camera's child "SceneFade", found at creation.
    engine::Ref<SceneFader> sceneFader;

    void Awake() override;
    void Start() override;
    void Update() override;
    void OnGUI() override;

private:
    void FindSceneFader();
    void BuildRoll();
    engine::GameObject* Place(engine::GameObject* templ, const engine::Vector3& offset);
    void Advance(float extraOffset);
    bool DoorMusicOver() const;
    void MeasureRoll();
    void FrameRoll();

    float lastYOffset = 0.0f;
    float currentOffset = 0.0f;
    float rollHalfWidth = 0.0f;
    float rollCameraSize = 0.0f;
    float boardCameraSize = 0.0f;
    engine::Rect internalBackRectangle;
    engine::Ref<ICreditsDoor> endSceneDoorOpener;

public:
    static void RegisterType(engine::TypeRegistry& registry);
};
