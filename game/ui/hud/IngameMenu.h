#pragma once

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/canvas/RectTransform.h"

namespace engine {
class TypeRegistry;
}
class CameraScript;

// The in-game bar that slides up over the level: the pause bar (opened by the pause toggle), the retry bar (opened
// by itself when the level is lost) and the next-level bar (opened by itself when the level is won). The three bars
// share one set of button objects and spacers, moved under the child "Horizontal Layout" of "Bar" when a bar opens
// and detached from every canvas when it closes. The slide runs on real time, so it moves while the game is paused.
class IngameMenu : public engine::Behaviour {
public:
    enum class IngameMenuButton : int {
        MainMenu = 0,
        Sound = 1,
        VirtualController = 2,
        Retry = 3,
        NextLevel = 4,
        ShowControls = 5
    };

    struct MenuStructure {
        std::string name;
        std::vector<engine::Ref<engine::Transform>> transforms;
        engine::Ref<engine::Transform> mainButton;
    };

    static constexpr const char* BAR_NAME = "Bar";
    static constexpr const char* LAYOUT_NAME = "Horizontal Layout";
    static constexpr float PAUSE_BAR_HEIGHT = 428.0f;
    static constexpr float RETRY_BAR_HEIGHT = 260.0f;
    static constexpr float NEXT_LEVEL_BAR_HEIGHT = 200.0f;
    // The bars flash once this long has passed since the next-level bar opened.
    static constexpr float FLASH_DELAY = 2.5f;

    engine::Ref<engine::Transform> mainMenu;
    engine::Ref<engine::Transform> sound;
    engine::Ref<engine::Transform> virtualController;
    engine::Ref<engine::Transform> retry;
    engine::Ref<engine::Transform> nextLevel;
    engine::Ref<engine::Transform> showControls;
    engine::Ref<engine::Transform> space;
    std::vector<engine::Ref<engine::AudioClip>> buttonSounds;
    engine::Ref<engine::AudioClip> nextLevelSound;
    float animationTime = 0.5f;
    engine::Color barFlashColor1 = engine::Color(1, 1, 1, 1);
    engine::Color barFlashColor2 = engine::Color(1, 1, 1, 1);

    bool MenuShown() const { return shown; }
    void SetMenuShown(bool value);
    // The pause bar; nothing in the credits scene.
    void OpenMenu();
    void OpenRetry();
    void OpenNextLevel();
    void CloseIngameMenu();

    static std::vector<IngameMenuButton> GetPauseMenu();
    engine::Transform* GetButton(IngameMenuButton button) const;
    engine::Transform* GetSpace(int index);

    // Bound in scene data to the buttons.
    void MainMenu();
    void Retry();
    void NextLevel();
    void PlayButtonSound();
    bool SoundEnabled() const;
    void SetSoundEnabled(bool value);
    bool VirtualControllerEnabled() const;
    void SetVirtualControllerEnabled(bool value);

    // The bar open now (empty name when none), its slide position and its target height.
    const MenuStructure& CurrentMenuStructure() const { return currentMenuStructure; }
    float BarT() const { return barT; }
    bool IsMoving() const { return isMoving; }
    float TargetBarHeight() const { return targetBarHeight; }
    engine::RectTransform* BarTransform() const { return barTransform.Get(); }
    // The share of the screen's height the open result bar takes once it has slid up (0 for the pause bar or
    // none): the level camera frames the board above it.
    float ResultBarShare() const;
    engine::Transform* Layout() const { return layout.Get(); }

    void Start() override;
    void Update() override;

private:
    MenuStructure BuildMenu(const std::string& name, IngameMenuButton focused,
                            const std::vector<IngameMenuButton>& kinds);
    void Open(const MenuStructure& menu);
    bool OpenBarHolds(engine::GameObject* selected) const;
    void KeepBoardClearOfBar();

    float speed = 2.0f;
    float nextLevelMenuOpenTime = 0.0f;
    engine::Ref<engine::GameObject> bar;
    engine::Ref<engine::RectTransform> barTransform;
    engine::Ref<engine::Image> barImage;
    float targetBarHeight = 0.0f;
    MenuStructure optionsMenu;
    MenuStructure retryMenu;
    MenuStructure nextLevelMenu;
    std::vector<engine::Ref<engine::Transform>> spaces;
    engine::Ref<engine::Transform> layout;
    bool isMoving = false;
    float barT = 0.0f;
    engine::Ref<engine::AudioSource> buttonAudioSource;
    engine::Ref<engine::AudioSource> nextLevelAudioSource;
    bool shown = false;
    // The open bar is the retry or the next-level bar, under which no part of the board may lie.
    bool resultBar = false;
    engine::Ref<CameraScript> levelCamera;
    bool initialized = false;
    MenuStructure currentMenuStructure;

public:
    static void RegisterType(engine::TypeRegistry& registry);
};
