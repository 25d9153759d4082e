/*
 * Dresses the landing screen with the home game's content and fades it in and out. Initialize
 * starts SetUp once and gives callers a shared task, which completes when captions, music,
 * pictures and colours are in place, or is cancelled if the screen is destroyed first. SetActive
 * fades the canvas group and the music together. Dispose hides the screen and lets go of the music
 * clip.
 */
#include "launcher/Scripts/UI/LandingUI.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/registry/TypeRegistry.h"
#include "engine/ui/canvas/Image.h"
#include "engine/ui/canvas/RawImage.h"
#include "engine/ui/text/Text.h"
#include "launcher/Scripts/Core/LauncherModel.h"
#include "launcher/Scripts/Downloadable/Game.h"
#include "launcher/Scripts/Downloadable/Localizations.h"
#include "launcher/Scripts/Downloadable/Visual.h"
#include "launcher/Scripts/Misc/Interpolator.h"
#include "launcher/Scripts/Misc/Utils.h"
#include "launcher/Scripts/UI/AudioManager.h"

namespace Corvane::Launcher {
namespace {

void SetCaption(engine::Text* text, const char* key) {
    // A key without a text blanks the caption rather than leaving the scene's placeholder.
    if (text) text->SetText(Localizations::GetString(key).value_or(""));
}

// The picture in the image, drawn as it is; without one the image keeps its scene colour rather than turning into
// a white sheet.
void SetPicture(engine::RawImage* image, const std::shared_ptr<Visual>& visual) {
    if (!image) return;
    Utils::SetTextureAndAspect(image, visual.get());
    if (visual && visual->HasContent()) image->SetColor(engine::Color::White());
}

}  // namespace

void LandingUI::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<LandingUI, engine::Behaviour>("LandingUI")
        .Qualified("Corvane.Launcher.LandingUI", "Corvane.Launcher")
        .Field("_sides", &LandingUI::_sides)
        .Field("_background", &LandingUI::_background)
        .Field("_logo", &LandingUI::_logo)
        .Field("_canvasGroup", &LandingUI::_canvasGroup)
        .Field("_startText", &LandingUI::_startText)
        .Field("_newsTitle", &LandingUI::_newsTitle)
        .Field("_gamesTitle", &LandingUI::_gamesTitle);
}

engine::Task<LandingUI*> LandingUI::Initialize(std::shared_ptr<LauncherModel> model, AudioManager* audioManager) {
    // Later calls get the same task; their model and audio manager are ignored.
    if (!_initTask) {
        // The completion source must exist before SetUp runs, since SetUp ends by setting its
        // result.
        _initTask.emplace();
        _audioManager = audioManager;
        SetUp(std::move(model));
    }
    return _initTask->GetTask();
}

engine::Task<void> LandingUI::SetUp(std::shared_ptr<LauncherModel> model) {
    // Content that comes after the screen went (the scene changed) finds nothing to dress.
    co_await engine::BindOwner(this);
    co_await model->GetRoot();
    // The captions need only the root, so they appear before the game's downloads finish.
    SetCaption(_startText.Get(), "start");
    SetCaption(_newsTitle.Get(), "news");
    SetCaption(_gamesTitle.Get(), "our-games");
    auto game = co_await model->GetHomeGame();
    std::vector<engine::Task<void>> downloads;
    downloads.push_back(game->Download());
    // Started before the wait on the game's download, so the two can overlap.
    auto music = game->Music()->Download();
    co_await engine::WhenAll(std::move(downloads));
    co_await music;
    auto* bridge = co_await model->GetBridge();
    if (_audioManager) {
        // Without a bridge the volumes stay as they were, but the music is still set.
        if (bridge) _audioManager->Initialize(bridge->AudioVolumes());
        _audioManager->SetMusic(game->Music()->Value().Get());
    }
    SetPicture(_background.Get(), game->Background()->Value());
    SetPicture(_logo.Get(), game->Logo()->Value());
    if (game->Color())
        for (auto& side : _sides)
            if (side) side->SetColor(*game->Color());
    // Comes last, so whoever awaits Initialize finds the screen fully dressed.
    _initTask->TrySetResult(this);
}

engine::Task<void> LandingUI::SetActive(bool active) {
    co_await engine::BindOwner(this);
    std::vector<engine::Task<void>> steps;
    if (_canvasGroup) {
        auto fade = _canvasGroup->SetTarget(active);
        // Wraps the bool task as a void one to fit the list. The fade is passed as a parameter,
        // not captured: a coroutine keeps its parameters in its own frame, while captures would
        // die with the temporary lambda at the end of this statement.
        steps.push_back([](engine::Task<bool> fade) -> engine::Task<void> { co_await fade; }(fade));
    }
    if (_audioManager) steps.push_back(_audioManager->PlayMusic(active));
    // Both fades are already under way here, and a missing part simply adds no step.
    co_await engine::WhenAll(std::move(steps));
}

void LandingUI::Dispose() {
    _isDisposing = true;
    if (_canvasGroup) _canvasGroup->SetT(0.0f);
    // The fetcher destroys its clips when it goes: the music must not be left sounding one.
    if (_audioManager && _audioManager->_music) {
        _audioManager->_music->Stop();
        _audioManager->_music->clip = nullptr;
    }
}

void LandingUI::OnDestroy() {
    // Releases callers still waiting on a setup that won't finish; a result already set is kept.
    if (_initTask && !_initTask->IsCompleted()) _initTask->TrySetCanceled();
}

}  // namespace Corvane::Launcher
