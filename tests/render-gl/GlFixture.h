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

// A headless runtime drawing through the GL backend into a hidden window of WIDTH x HEIGHT. Tests skip when no
// OpenGL 3.3 context can be made here (no video driver, no Mesa).
// A colour's brightness: the mean of its channels.
float Brightness(const engine::Color& c);
// The mean brightness of a block of a picture (x0, y0 its bottom-left pixel).
float MeanBrightness(engine::Texture2D* picture, int x0, int y0, int w, int h);

class GlTest : public EngineTest {
protected:
    static constexpr int WIDTH = 160;
    static constexpr int HEIGHT = 120;

    void SetUp() override;
    void TearDown() override;
    // Puts a GL device under the current runtime's render system (again after a fixture makes a runtime of its
    // own); false when the context is older than 3.3.
    bool InstallGlDevice();

    // Draws one frame and reads the screen back (bottom row first).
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
};

}  // namespace testsupport
