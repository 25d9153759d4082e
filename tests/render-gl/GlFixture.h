#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "support/EngineFixture.h"

namespace engine {
class Camera;
class GameObject;
class Material;
class Texture2D;
}  // namespace engine

namespace testsupport {

// A colour's brightness: the mean of its channels.
float Brightness(const engine::Color& c);
// The mean brightness of a block of a picture (x0, y0 its bottom-left pixel).
float MeanBrightness(engine::Texture2D* picture, int x0, int y0, int w, int h);

// A headless runtime drawing through the GL backend into a hidden window, a picture of WIDTH x HEIGHT unless the
// test asks for another size (at most MAX_WIDTH x MAX_HEIGHT). Tests skip when no OpenGL 3.3 context can be made
// here (no video driver, no Mesa).
class GlTest : public EngineTest {
public:
    // The window's own size: a picture of any size up to it is drawn into its lower left corner.
    static constexpr int MAX_WIDTH = 320;
    static constexpr int MAX_HEIGHT = 240;

protected:
    static constexpr int WIDTH = 160;
    static constexpr int HEIGHT = 120;

    void SetUp() override;
    void TearDown() override;
    // Puts a GL device under the current runtime's render system (again after a fixture makes a runtime of its
    // own); false when the context is older than 3.3.
    bool InstallGlDevice();
    // The size of the pictures from now on: the screen the runtime lays out and draws (WIDTH x HEIGHT until
    // then). False for a size the window cannot hold.
    bool SetPictureSize(int width, int height);

    // Draws one frame and reads the screen back (bottom row first), at the picture size.
    engine::Texture2D* DrawAndRead();
    engine::Color PixelAt(engine::Texture2D* picture, float x, float y) const;

    engine::Camera* MakeCamera(const engine::Vector3& position, const engine::Vector3& euler, bool orthographic,
                               float size = 5.0f);
    engine::GameObject* MakeShape(const char* mesh, engine::Material* material, const engine::Vector3& position,
                                  const engine::Vector3& scale = {1, 1, 1}, const engine::Vector3& euler = {});
    engine::Material* MakeMaterial(const char* shader, const engine::Color& color);
    void MakeSun(const engine::Vector3& euler, float intensity = 1.0f);

    // Compares with tests/data/golden/<name>.png: every channel within `tolerance` of the reference except at
    // most a few pixels (edges rasterise differently between drivers). ULORRA_UPDATE_GOLDEN=1 writes the
    // reference instead. On a mismatch the picture is kept in the test temporary folder as <name>.actual.png.
    void ExpectMatchesGolden(engine::Texture2D* picture, const std::string& name, int tolerance = 12);

private:
    bool paused_ = false;
    int width_ = WIDTH;
    int height_ = HEIGHT;
};

}  // namespace testsupport
