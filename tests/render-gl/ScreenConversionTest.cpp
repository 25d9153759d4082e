/*
 * Checks that the camera's conversions between world and screen agree with what the renderer
 * draws. For each view a tiny cube is put at every test point and the scene is drawn once. Each
 * point is then converted to a pixel, looked up in the picture, and converted back both as a ray
 * and as a point. The cubes and camera are destroyed before the next view, so pictures do not mix.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/rendering/frame/Camera.h"
#include "engine/rendering/materials/Material.h"
#include "engine/rendering/textures/Texture2D.h"
#include "render-gl/GlFixture.h"

using namespace engine;

namespace {

class ScreenConversionTest : public testsupport::GlTest {};

// Small white cubes on black, drawn by the renderer: each must sit at the pixel the camera's WorldToScreenPoint
// names, and the ray through that pixel must pass through it.
TEST_F(ScreenConversionTest, WorldPointsAppearWhereTheCameraSaysTheyAre) {
    struct View {
        Vector3 position;
        Vector3 euler;
        bool orthographic;
    };
    const View views[] = {
        {{0, 6, -6}, {40, 10, 0}, false},
        {{0, 10, 0}, {90, 0, 0}, true},
        {{3, 2, -5}, {15, -30, 5}, false},
    };
    const Vector3 points[] = {{0, 0, 0}, {2, 0, 1}, {-2.5f, 0.5f, -1}, {1, 1.5f, 2}, {-1, 0, 2.5f}};
    for (const View& view : views) {
        // In the orthographic view, size 4 gives 120 / 8 = 15 pixels a unit, so the point (2, 0,
        // 1) seen from above belongs at pixel (110, 75).
        Camera* camera = MakeCamera(view.position, view.euler, view.orthographic, 4.0f);
        camera->backgroundColor = Color::Black();
        std::vector<GameObject*> made;
        for (const Vector3& p : points)
            made.push_back(MakeShape("Cube", MakeMaterial("Unlit", Color::White()), p, {0.12f, 0.12f, 0.12f}));
        Texture2D* picture = DrawAndRead();
        for (const Vector3& p : points) {
            const Vector3 screen = camera->WorldToScreenPoint(p);
            SCOPED_TRACE(testing::Message() << "camera at " << view.position.x << "," << view.position.y << ","
                                            << view.position.z << " point " << p.x << "," << p.y << "," << p.z
                                            << " -> pixel " << screen.x << "," << screen.y);
            // The depth must be positive: a point behind the camera has no pixel to look up.
            ASSERT_GT(screen.z, 0.0f);
            EXPECT_GT(PixelAt(picture, screen.x, screen.y).r, 0.9f);
            const Ray ray = camera->ScreenPointToRay(screen);
            const Vector3 toPoint = p - ray.origin;
            // With a direction of unit length, this is how far along the ray the point lies. What
            // remains after taking that part away is the distance from the ray, and 0.02 is well
            // within the cube's half width of 0.06.
            const float along = Vector3::Dot(toPoint, ray.direction);
            EXPECT_LT((toPoint - ray.direction * along).Magnitude(), 0.02f);
            // And back: the screen point at the point's depth is the point.
            EXPECT_LT((camera->ScreenToWorldPoint(screen) - p).Magnitude(), 1e-3f);
        }
        // Destroyed at once, since leftover cubes and an extra camera would show in the next
        // view's picture.
        for (GameObject* o : made) Object::DestroyImmediate(o);
        Object::DestroyImmediate(camera->GetGameObject());
    }
}

}  // namespace
