#include "engine/Engine.h"

#include "engine/EngineTypes.h"
#include "engine/animation/AnimationTypes.h"
#include "engine/audio/AudioTypes.h"
#include "engine/core/Logger.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/graphics/CameraEvent.h"
#include "engine/gui/GuiSystem.h"
#include "engine/gui/GuiTypes.h"
#include "engine/input/Input.h"
#include "engine/mixer/MixerTypes.h"
#include "engine/navigation/NavigationTypes.h"
#include "engine/particles/ParticleTypes.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics2d/Physics2DTypes.h"
#include "engine/platform/Application.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/rendering/RenderingTypes.h"
#include "engine/rendering/frame/NullRenderDevice.h"
#include "engine/rendering/frame/RenderSystem.h"
#include "engine/scene/ProjectSettings.h"
#include "engine/scene/SceneFiles.h"
#include "engine/sequencer/SequencerTypes.h"
#include "engine/touch/TouchTypes.h"
#include "engine/ui/UiTypes.h"
#include "engine/ui/events/EventSystemTypes.h"
#include "engine/video/VideoTypes.h"

namespace engine {
namespace {

std::string g_assetsDir;

// Turns the platform's quit request into the runtime's at the end of each frame.
class PlatformSystem : public EngineSystem {
public:
    unsigned Stages() const override { return StageBit(EngineStage::FrameEnd); }
    void FrameEnd() override {
        if (Application::QuitRequested()) Runtime::Get().RequestQuit();
    }
};

}  // namespace

const std::string& AssetsDirectory() { return g_assetsDir; }

void RegisterAllEngineTypes(TypeRegistry& registry) {
    RegisterEngineTypes(registry);
    RegisterPhysicsTypes(registry);
    RegisterPhysics2DTypes(registry);
    RegisterVideoTypes(registry);
    RegisterGuiTypes(registry);
    RegisterRenderingTypes(registry);
    RegisterGraphicsTypes(registry);
    RegisterAudioTypes(registry);
    RegisterAnimationTypes(registry);
    RegisterParticleTypes(registry);
    RegisterUiTypes(registry);
    RegisterEventSystemTypes(registry);
    RegisterTouchTypes(registry);
    RegisterNavigationTypes(registry);
    RegisterMixerTypes(registry);
    RegisterSequencerTypes(registry);
}

bool StartEngine(const EngineConfig& config) {
    g_assetsDir = config.assetsDir.empty() ? std::string(ULORRA_ASSETS_DIR) : config.assetsDir;

    RuntimeOptions options;
    options.headless = config.headless;
    options.frameSeconds = config.frameSeconds;
    Runtime& runtime = Runtime::Create(options);

    Application::Reset();
    Application::SetHeadless(config.headless);
    Application::SetDataPath(g_assetsDir);
    Application::SetStreamingAssetsPath(g_assetsDir + "/streaming");

    Input::Reset();
    runtime.frameStarted += Delegate<>::Callable([] { Input::BeginFrame(Time::UnscaledDeltaTime()); });
    runtime.AddSystem(std::make_unique<PlatformSystem>());
    GuiSystem::Get();
    // Nothing in a run of the game reads the null device's counts: its frames skip putting draws in order.
    NullRenderDevice::SetCountsByDefault(false);
    RenderSystem::Get();

    InstallSceneFiles(g_assetsDir);
    bool ok = ProjectSettings::Load(g_assetsDir + "/project.yaml");
    Physics::ResetSettings();
    if (ok) {
        Time::SetFixedDeltaTime(ProjectSettings::FixedStep());
        // The project's layer pairs and gravity are where the physics starts; code may change them at run time.
        Physics::SetGravity(ProjectSettings::Gravity());
        for (int a = 0; a < ProjectSettings::LAYER_COUNT; ++a)
            for (int b = a; b < ProjectSettings::LAYER_COUNT; ++b)
                if (!ProjectSettings::LayerCollides(a, b)) Physics::IgnoreLayerCollision(a, b, true);
        if (!ProjectSettings::Axes().empty()) Input::ConfigureAxes(ProjectSettings::Axes());
    }  // else the settings' reader has said what is wrong with the file

    if (config.openPreferences) {
        std::string dir = config.dataDir.empty() ? PreferenceStore::DefaultDirectory() : config.dataDir;
        // A folder the store cannot hold, or a file it cannot read, has said why in its own error line; the caller
        // decides what follows (PreferenceStore::CanSave).
        if (!PreferenceStore::Open(dir) && PreferenceStore::CanSave()) {
            Logger::Warning("The preference store in " + dir + " started empty.");
        }
        Application::SetPersistentDataPath(dir);
    } else {
        PreferenceStore::Reset();
    }
    return ok;
}

void StopEngine() { Runtime::Shutdown(); }

}  // namespace engine
