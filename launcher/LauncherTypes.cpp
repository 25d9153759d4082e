/*
 * Makes the launcher's types known to the type registry and ties its static state to the process's
 * resets. RegisterLauncherTypes is the entry point: it first hands ResetLauncherState to the
 * process state, then registers the curves, the enumerations and the components, each component
 * class describing itself in its own RegisterType. The reset is only handed over at that point; it
 * runs when the process state calls it.
 */
#include "launcher/LauncherTypes.h"

#include "engine/core/ProcessState.h"
#include "engine/registry/TypeRegistry.h"
#include "game/common/Interpolate.h"
#include "launcher/Scripts/Core/LauncherController.h"
#include "launcher/Scripts/Core/LauncherView.h"
#include "launcher/Scripts/Downloadable/Localizations.h"
#include "launcher/Scripts/Items/DarkenableItem.h"
#include "launcher/Scripts/Items/DownloadableItem.h"
#include "launcher/Scripts/Items/FadeableItem.h"
#include "launcher/Scripts/Items/IconItem.h"
#include "launcher/Scripts/Items/IconUtility.h"
#include "launcher/Scripts/Items/InfoBox.h"
#include "launcher/Scripts/Items/ParticlesController.h"
#include "launcher/Scripts/Items/RemoteImage.h"
#include "launcher/Scripts/Items/StartGameItem.h"
#include "launcher/Scripts/Items/TextItem.h"
#include "launcher/Scripts/Items/VisualItem.h"
#include "launcher/Scripts/Misc/AudioSourceVolumeInterpolatee.h"
#include "launcher/Scripts/Misc/CanvasGroupInterpolatee.h"
#include "launcher/Scripts/Misc/ImageColorInterpolatee.h"
#include "launcher/Scripts/Misc/Interpolator.h"
#include "launcher/Scripts/Misc/RectTransformPositionInterpolatee.h"
#include "launcher/Scripts/Misc/RemoteSetting.h"
#include "launcher/Scripts/Misc/WebHelper.h"
#include "launcher/Scripts/Navigation/ClickableItem.h"
#include "launcher/Scripts/Navigation/HighlightableItem.h"
#include "launcher/Scripts/Navigation/Navigation.h"
#include "launcher/Scripts/Navigation/SelectableItem.h"
#include "launcher/Scripts/Navigation/SideButton.h"
#include "launcher/Scripts/Navigation/SnapScrollRect.h"
#include "launcher/Scripts/UI/AudioManager.h"
#include "launcher/Scripts/UI/DownloadableDistributor.h"
#include "launcher/Scripts/UI/GameDistributor.h"
#include "launcher/Scripts/UI/IgnoreListenerPause.h"
#include "launcher/Scripts/UI/LandingUI.h"
#include "launcher/Scripts/UI/NewsDistributor.h"
#include "launcher/Scripts/Video/HoverBox.h"
#include "launcher/Scripts/Video/Spinner.h"
#include "launcher/Scripts/Video/VideoControl.h"
#include "launcher/Scripts/Video/VideoViewer.h"
#include "launcher/bridge/UloLauncherBridge.h"

namespace Corvane::Launcher {

void RegisterLauncherTypes(engine::TypeRegistry& registry) {
    RegisterLauncherStatics();
    // The game's curves, which the launcher's scene data names by a name of its own.
    Interpolate::RegisterType(registry);
    // The alias is tied to the C++ type by its typeid, so the launcher's name and the game's name
    // lead to one enumeration and its values need no second list.
    registry.Alias("Corvane.Launcher.Interpolation", typeid(Interpolation));
    // Enumerations have no RegisterType of their own, so their scene-data name and their table of
    // value names are given here.
    registry.Enum<InterpolatorState>("Corvane.Launcher.InterpolatorState", INTERPOLATOR_STATE_NAMES);
    // The table holds six entries, Left to Back for 0 to 5; a value added to the enumeration needs
    // an entry there to have a name.
    registry.Enum<InputNavigation>("Corvane.Launcher.InputNavigation", INPUT_NAVIGATION_NAMES);
    Interpolator::RegisterType(registry);
    AudioSourceVolumeInterpolatee::RegisterType(registry);
    CanvasGroupInterpolatee::RegisterType(registry);
    ImageColorInterpolatee::RegisterType(registry);
    RectTransformPositionInterpolatee::RegisterType(registry);
    // A new launcher component needs its own call in this list, since nothing here finds component
    // classes by itself.
    LauncherController::RegisterType(registry);
    LauncherView::RegisterType(registry);
    AudioManager::RegisterType(registry);
    IgnoreListenerPause::RegisterType(registry);
    VideoViewer::RegisterType(registry);
    VideoControl::RegisterType(registry);
    HoverBox::RegisterType(registry);
    Spinner::RegisterType(registry);
    LandingUI::RegisterType(registry);
    DownloadableDistributor::RegisterType(registry);
    GameDistributor::RegisterType(registry);
    NewsDistributor::RegisterType(registry);
    DownloadableItem::RegisterType(registry);
    TextItem::RegisterType(registry);
    VisualItem::RegisterType(registry);
    IconItem::RegisterType(registry);
    DarkenableItem::RegisterType(registry);
    FadeableItem::RegisterType(registry);
    InfoBox::RegisterType(registry);
    RemoteImage::RegisterType(registry);
    ParticlesController::RegisterType(registry);
    StartGameItem::RegisterType(registry);
    HighlightableItem::RegisterType(registry);
    SelectableItem::RegisterType(registry);
    ClickableItem::RegisterType(registry);
    SideButton::RegisterType(registry);
    SnapScrollRect::RegisterType(registry);
    // This describes the bridge class to the type registry. The list the model searches for a
    // bridge is a separate one, held by LauncherBridges.
    UloLauncherBridge::RegisterType(registry);
}

// These classes keep their state in statics, which outlive a runtime, so a second run in the same
// process would otherwise start with the first one's values. A launcher class that gains static
// state needs its reset added here.
void ResetLauncherState() {
    RemoteSetting::Reset();
    // The fallback address is emptied by a call of its own, so an address set for one run does not
    // carry over to the next.
    RemoteSetting::SetFallbackPath({});
    WebHelper::Reset();
    Localizations::Reset();
    IconUtility::Reset();
    Navigation::Reset();
}

// Passes a plain function pointer, which stays valid for the whole process and is bound to no
// launcher object.
void RegisterLauncherStatics() { engine::ProcessState::Register(&ResetLauncherState); }

}  // namespace Corvane::Launcher
