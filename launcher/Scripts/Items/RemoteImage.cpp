/*
 * Shows one picture from the shared icon table. Awake fills in missing component references, then
 * Start begins Show, which turns the image off, waits for the lookup by key and turns it on again
 * with the texture.
 */
#include "launcher/Scripts/Items/RemoteImage.h"

#include "engine/registry/TypeBuilder.h"
#include "engine/rendering/textures/Texture2D.h"
#include "engine/ui/canvas/RawImage.h"
#include "engine/ui/layout/ContentSizeFitter.h"
#include "launcher/Scripts/Downloadable/Visual.h"
#include "launcher/Scripts/Items/IconUtility.h"
#include "launcher/Scripts/Misc/Utils.h"

namespace Corvane::Launcher {

void RemoteImage::Awake() {
    if (!_image) _image = GetComponent<engine::RawImage>();
    if (!_aspectRatioFitter) _aspectRatioFitter = GetComponent<engine::AspectRatioFitter>();
}

void RemoteImage::Start() {
    // Without a key nothing is looked up, and the image stays enabled or disabled as the scene has
    // it.
    if (_key.empty()) return;
    Show();
}

engine::Task<void> RemoteImage::Show() {
    co_await engine::BindOwner(this);
    if (_image) _image->SetEnabled(false);
    std::shared_ptr<Visual> icon = co_await IconUtility::GetIcon(_key);
    if (!icon || !icon->HasContent() || !_image) co_return;
    _image->SetEnabled(true);
    _image->SetTexture(icon->Texture());
    const float ratio = Utils::GetAspectRatio(icon->Texture());
    // A ratio of 0 or less is not applied, and the fitter keeps the one it had.
    if (_aspectRatioFitter && ratio > 0.0f) _aspectRatioFitter->SetAspectRatio(ratio);
}

void RemoteImage::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<RemoteImage, engine::Behaviour>("RemoteImage")
        .Qualified("Corvane.Launcher.RemoteImage", "Corvane.Launcher")
        .Field("_key", &RemoteImage::_key)
        .Field("_image", &RemoteImage::_image)
        .Field("_aspectRatioFitter", &RemoteImage::_aspectRatioFitter);
}

}  // namespace Corvane::Launcher
