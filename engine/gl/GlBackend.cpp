/*
 * Switches the engine's drawing over to OpenGL and back to nothing. Installing builds the device
 * first, because the GUI and UI renderers are constructed from it, and hands it over only once it
 * reports ready; the offscreen path makes a hidden context and then takes the same route. Stopping
 * empties those three places and lets the hidden context go. Two file-level variables carry the
 * state between calls: that context, and whether an install is in force.
 */
#include "engine/gl/GlBackend.h"

#include <fstream>
#include <memory>

#include "engine/core/LeakChecks.h"
#include "engine/core/Logger.h"
#include "engine/gl/GlGuiRenderer.h"
#include "engine/gl/GlRenderDevice.h"
#include "engine/gl/GlUiRenderer.h"
#include "engine/gl/OffscreenGlContext.h"
#include "engine/gui/GuiSystem.h"
#include "engine/platform/Screen.h"
#include "engine/rendering/frame/RenderSystem.h"
#include "engine/rendering/textures/RenderTexture.h"
#include "engine/rendering/textures/Texture2D.h"
#include "engine/ui/canvas/UiRenderer.h"

namespace engine {
namespace {
std::unique_ptr<OffscreenGlContext> g_offscreen;
bool g_backendInstalled = false;
}  // namespace

bool GlBackend::Install() {
    auto device = std::make_unique<GlRenderDevice>();
    // Returning here destroys the new device and leaves the three systems with what they had.
    if (!device->IsReady()) return false;
    // The reference outlives the move below: moving a unique_ptr passes on the pointer and leaves
    // the object where it is.
    GlRenderDevice& raw = *device;
    RenderSystem::Get().SetDevice(std::move(device));
    GuiSystem::Get().SetRenderer(std::make_unique<GlGuiRenderer>(raw));
    Runtime::Get().Backends().Set<UiRenderer>(std::make_unique<GlUiRenderer>(raw));
    // While the driver draws it allocates for itself (see LeakChecks.h).
    if (!g_backendInstalled) PauseLeakChecks();
    // A second Install without a Stop in between skips the pause, so the single resume in Stop
    // still matches it.
    g_backendInstalled = true;
    return true;
}

bool GlBackend::StartOffscreen(int width, int height) {
    g_offscreen = std::make_unique<OffscreenGlContext>(width, height);
    if (!g_offscreen->Ok()) {
        Logger::Error("No picture can be drawn here: " + g_offscreen->Error());
        g_offscreen.reset();
        return false;
    }
    Screen::SetSize(width, height);
    return Install();
}

bool GlBackend::SaveScreenshot(const std::string& file) {
    RenderDevice* device = RenderDevice::Active();
    if (!device || device->IsNull()) {
        Logger::Error("No picture to save: nothing is drawn in this run.");
        return false;
    }
    // The active render texture is set aside so that the pixels come from the screen, and put back
    // right after the read.
    RenderTexture* previous = RenderTexture::Active();
    RenderTexture::SetActive(nullptr);
    Texture2D picture(Screen::Width(), Screen::Height());
    picture.ReadPixels({0, 0, static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height())}, 0, 0);
    RenderTexture::SetActive(previous);
    // The picture is opaque, whatever alpha the drawing left behind.
    std::vector<Color32> pixels = picture.GetPixels32();
    for (Color32& p : pixels) p.a = 255;
    picture.SetPixels32(pixels);
    const std::vector<uint8_t> png = picture.EncodeToPNG();
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
    // Closing flushes the last bytes: a full disk shows only there.
    out.close();
    if (!out || png.empty()) {
        Logger::Error("The screenshot cannot be written to '" + file + "'.");
        return false;
    }
    Logger::Info("Screenshot written to " + file + ".");
    return true;
}

void GlBackend::Stop() {
    if (RenderSystem* system = RenderSystem::Find()) system->SetDevice(nullptr);
    if (GuiSystem* gui = GuiSystem::Find()) gui->SetRenderer(nullptr);
    if (Runtime::Exists()) Runtime::Get().Backends().Reset<UiRenderer>();
    // The context goes last: the GUI renderer, for one, deletes its program with a GL call, which
    // needs a living context.
    g_offscreen.reset();
    if (g_backendInstalled) ResumeLeakChecks();
    g_backendInstalled = false;
}

}  // namespace engine
