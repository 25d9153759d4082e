/*
 * Starts the engine with every type registered, and measures what a loaded level shows on the
 * screen. The measuring functions look their objects up in the running scene at each call and keep
 * nothing, so they tell the state of that moment and need the level to be loaded first. The floor
 * measures project collider bounds through the given camera, while the bar's world corners are
 * taken as screen pixels as they stand.
 */
#include "game/GameFixture.h"

#include "app/Registration.h"
#include "engine/physics/Collider.h"
#include "engine/rendering/frame/Camera.h"
#include "game/ui/hud/IngameMenu.h"
#include "launcher/LauncherTypes.h"

namespace gametest {

bool StartGameEngine(const std::filesystem::path& dataDir) {
    engine::EngineConfig config;
    config.dataDir = dataDir.string();
    // A failed start returns before any type is registered.
    if (!engine::StartEngine(config)) return false;
    // Every library's types, the studio's launcher included (the splash scene carries it), as in the executable.
    app::RegisterAllTypes();
    Corvane::Launcher::ResetLauncherState();
    return true;
}

int BoardPointsOutOfView(const engine::Camera& camera) {
    std::vector<engine::Vector3> points;
    for (engine::GameObject* floor : engine::GameObject::FindGameObjectsWithTag("Floor"))
        for (engine::Collider* collider : floor->GetComponents<engine::Collider>()) {
            const engine::Bounds b = collider->Bounds();
            // Each collider gives four points, all at the height of its top face.
            for (float x : {b.Min().x, b.Max().x})
                for (float z : {b.Min().z, b.Max().z}) points.push_back({x, b.Max().y, z});
        }
    // A character that is not in the level adds no point.
    for (const char* tag : {"Player", "Sleepwalker"})
        if (engine::GameObject* o = engine::GameObject::FindWithTag(tag))
            points.push_back(o->GetTransform()->Position());
    int outside = 0;
    for (const engine::Vector3& p : points) {
        const engine::Vector3 v = camera.WorldToViewportPoint(p);
        // A point exactly on the picture's edge, at 0 or 1, counts as inside. Depth is not looked
        // at.
        if (v.x < 0.0f || v.x > 1.0f || v.y < 0.0f || v.y > 1.0f) ++outside;
    }
    return outside;
}

engine::Rect LowestCellOnScreen(const engine::Camera& camera) {
    engine::Rect lowest;
    bool any = false;
    for (engine::GameObject* floor : engine::GameObject::FindGameObjectsWithTag("Floor"))
        for (engine::Collider* collider : floor->GetComponents<engine::Collider>()) {
            const engine::Bounds b = collider->Bounds();
            // The limits start inverted, so the first corner sets all four of them.
            float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
            // The three low bits of c choose between minimum and maximum on x, y and z: 5, binary
            // 101, is the corner of maximum x, minimum y and maximum z.
            for (int c = 0; c < 8; ++c) {
                const engine::Vector3 p = camera.WorldToScreenPoint(
                    {c & 1 ? b.Max().x : b.Min().x, c & 2 ? b.Max().y : b.Min().y, c & 4 ? b.Max().z : b.Min().z});
                x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
            }
            // The first piece is taken whatever its height, since the y of the still empty
            // rectangle must not compete. Of pieces equally low the first one found stays.
            if (!any || y0 < lowest.y) lowest = engine::Rect::MinMaxRect(x0, y0, x1, y1);
            any = true;
        }
    return lowest;
}

engine::Rect BarOnScreen() {
    const IngameMenu* menu = engine::FindObjectOfType<IngameMenu>();
    if (!menu || !menu->MenuShown() || !menu->BarTransform()) return {};
    float x0 = 1e9f, y0 = 1e9f, x1 = -1e9f, y1 = -1e9f;
    for (const engine::Vector3& c : menu->BarTransform()->GetWorldCorners())
        x0 = std::min(x0, c.x), y0 = std::min(y0, c.y), x1 = std::max(x1, c.x), y1 = std::max(y1, c.y);
    return engine::Rect::MinMaxRect(std::max(x0, 0.0f), std::max(y0, 0.0f),
                                    std::min(x1, static_cast<float>(engine::Screen::Width())),
                                    std::min(y1, static_cast<float>(engine::Screen::Height())));
}

}  // namespace gametest
