/*
 * Gives GL picture tests one shared offscreen context, a fresh device per test, helpers that build
 * small scenes, and a comparison against stored pictures. Setup starts the runtime first, then
 * needs a working context before it puts a device under the render system. A test then fills the
 * scene, draws a frame into a texture and measures that texture or compares it with its reference.
 * The picture size kept in the fixture ties these steps together: it sets the screen size and the
 * size of the texture read back.
 */
#include "render-gl/GlFixture.h"

#include <cstdlib>
#include <fstream>

#include "engine/core/GameObject.h"
#include "engine/core/LeakChecks.h"
#include "engine/core/Transform.h"
#include "engine/gl/GlRenderDevice.h"
#include "engine/gl/OffscreenGlContext.h"
#include "engine/platform/Files.h"
#include "engine/platform/Random.h"
#include "engine/platform/Screen.h"
#include "engine/rendering/frame/Camera.h"
#include "engine/rendering/frame/Light.h"
#include "engine/rendering/frame/RenderSystem.h"
#include "engine/rendering/materials/Material.h"
#include "engine/rendering/materials/Shader.h"
#include "engine/rendering/meshes/MeshFilter.h"
#include "engine/rendering/meshes/MeshRenderer.h"
#include "engine/rendering/textures/RenderTexture.h"
#include "engine/rendering/textures/Texture2D.h"

using namespace engine;

namespace testsupport {
namespace {

// One context for the whole program: making one per test costs more than the tests.
OffscreenGlContext* SharedContext() {
    // Built on the first call and kept until the program ends. A context that failed is kept too,
    // so later tests skip with the same error instead of trying again. It has the largest allowed
    // size because pictures of different sizes share it.
    static std::unique_ptr<OffscreenGlContext> context = [] {
        return std::make_unique<OffscreenGlContext>(GlTest::MAX_WIDTH, GlTest::MAX_HEIGHT);
    }();
    return context.get();
}

}  // namespace

void GlTest::SetUp() {
    EngineTest::SetUp();
    // The engine's shared random sequence outlives a runtime: each picture starts from the same point of it,
    // whichever tests drew before.
    Random::InitState(Random::DEFAULT_SEED);
    OffscreenGlContext* context = SharedContext();
    // A skip returns from here, yet the test framework still runs TearDown, which is why paused_
    // is set only once the pause has happened.
    if (!context->Ok()) GTEST_SKIP() << "no OpenGL 3.3 context here: " << context->Error();
    if (!InstallGlDevice()) GTEST_SKIP() << "the OpenGL context is older than 3.3";
    // What the driver allocates while it draws is its own (see LeakChecks.h).
    PauseLeakChecks();
    paused_ = true;
}

bool GlTest::InstallGlDevice() {
    Screen::SetSize(width_, height_);
    auto device = std::make_unique<GlRenderDevice>();
    // A device that is not ready is destroyed on return, and the render system keeps the one it
    // had.
    if (!device->IsReady()) return false;
    RenderSystem::Get().SetDevice(std::move(device));
    return true;
}

bool GlTest::SetPictureSize(int width, int height) {
    // A refused size changes nothing: 320 x 240 passes, while 321 x 240 leaves the former size in
    // force.
    if (width < 1 || height < 1 || width > MAX_WIDTH || height > MAX_HEIGHT) return false;
    width_ = width;
    height_ = height;
    Screen::SetSize(width, height);
    return true;
}

void GlTest::TearDown() {
    // The runtime is taken down while leak checks are still paused; they resume only if this test
    // paused them.
    EngineTest::TearDown();
    if (paused_) ResumeLeakChecks();
    paused_ = false;
    Screen::Reset();
}

float Brightness(const Color& c) { return (c.r + c.g + c.b) / 3.0f; }

// Both w and h must be positive, since an empty block would divide zero by zero. The block must
// also lie inside the picture.
float MeanBrightness(Texture2D* picture, int x0, int y0, int w, int h) {
    float sum = 0.0f;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0; x < x0 + w; ++x) sum += Brightness(picture->GetPixel(x, y));
    return sum / static_cast<float>(w * h);
}

Texture2D* GlTest::DrawAndRead() {
    Runtime::Get().Frame();
    // With no active render texture, ReadPixels takes the screen rather than a target left over
    // from the frame. Each call makes a new texture, so earlier pictures stay available for
    // comparison.
    RenderTexture::SetActive(nullptr);
    Texture2D* picture = Texture2D::Create(width_, height_);
    picture->ReadPixels({0, 0, static_cast<float>(width_), static_cast<float>(height_)}, 0, 0);
    return picture;
}

Color GlTest::PixelAt(Texture2D* picture, float x, float y) const {
    return picture->GetPixel(static_cast<int>(x), static_cast<int>(y));
}

Camera* GlTest::MakeCamera(const Vector3& position, const Vector3& euler, bool orthographic, float size) {
    GameObject* object = GameObject::Create("Camera");
    object->GetTransform()->SetPosition(position);
    object->GetTransform()->SetRotation(Quaternion::Euler(euler));
    auto* camera = object->AddComponent<Camera>();
    camera->orthographic = orthographic;
    camera->orthographicSize = size;
    camera->clearFlags = CameraClearFlags::SolidColor;
    // A fixed dark background keeps pictures repeatable; a test may replace it on the returned
    // camera.
    camera->backgroundColor = {0.1f, 0.1f, 0.12f, 1.0f};
    return camera;
}

GameObject* GlTest::MakeShape(const char* mesh, Material* material, const Vector3& position, const Vector3& scale,
                              const Vector3& euler) {
    GameObject* object = GameObject::Create(mesh);
    object->GetTransform()->SetPosition(position);
    object->GetTransform()->SetLocalScale(scale);
    object->GetTransform()->SetRotation(Quaternion::Euler(euler));
    object->AddComponent<MeshFilter>()->SetMeshName(mesh);
    object->AddComponent<MeshRenderer>()->SetSharedMaterial(material);
    return object;
}

Material* GlTest::MakeMaterial(const char* shader, const Color& color) {
    Material* m = Material::Create(Shader::Find(shader));
    m->SetColor(color);
    return m;
}

void GlTest::MakeSun(const Vector3& euler, float intensity) {
    GameObject* object = GameObject::Create("Sun");
    // Only the rotation is set, as a directional light shines the same wherever it stands.
    object->GetTransform()->SetRotation(Quaternion::Euler(euler));
    auto* light = object->AddComponent<Light>();
    light->type = LightType::Directional;
    light->intensity = intensity;
}

void GlTest::ExpectMatchesGolden(Texture2D* picture, const std::string& name, int tolerance) {
    const std::string reference = std::string(ULORRA_TEST_DATA) + "/golden/" + name + ".png";
    const char* update = std::getenv("ULORRA_UPDATE_GOLDEN");
    // Only the exact value "1" rewrites the reference, and then nothing is compared.
    if (update && std::string(update) == "1") {
        const auto bytes = picture->EncodeToPNG();
        std::ofstream(reference, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()), bytes.size());
        return;
    }
    std::vector<uint8_t> bytes;
    ASSERT_TRUE(ReadFileBytes(reference, bytes)) << "no reference picture " << reference;
    Texture2D expected;
    ASSERT_TRUE(expected.LoadImage(bytes));
    // Sizes must agree before the loops, which use the same coordinates in both pictures. A failed
    // assertion leaves this function only, and the calling test carries on.
    ASSERT_EQ(expected.width, picture->width);
    ASSERT_EQ(expected.height, picture->height);
    int off = 0, worst = 0;
    for (int y = 0; y < picture->height; ++y)
        for (int x = 0; x < picture->width; ++x) {
            const Color32 a = picture->GetPixel32(x, y), b = expected.GetPixel32(x, y);
            // The largest channel gap decides, and alpha is ignored. Gaps of 10, 0 and 15 give 15,
            // which counts as off at a tolerance of 12.
            const int d = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
            worst = std::max(worst, d);
            if (d > tolerance) ++off;
        }
    // One pixel in 500 may be off, rounded down: 160 x 120 is 19200 pixels, so 38 pass and 39
    // fail.
    const int allowed = picture->width * picture->height / 500;
    const std::string actualFile = testing::TempDir() + name + ".actual.png";
    if (off > allowed) {
        const auto actual = picture->EncodeToPNG();
        std::ofstream(actualFile, std::ios::binary).write(reinterpret_cast<const char*>(actual.data()), actual.size());
    }
    EXPECT_LE(off, allowed) << name << ": " << off << " pixels differ by more than " << tolerance << " (worst " << worst
                            << "); the picture is in " << actualFile;
}

}  // namespace testsupport
