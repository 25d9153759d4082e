/*
 * Traces the way ahead of its object with rays and shows the result as line renderers. When an
 * update is due it empties the two parallel lists start and end, lets DrawPath fill them, and
 * hands them to ShowLines. Each pass of DrawPath casts one ray and leaves a new position, heading
 * and remaining distance for the next, until the distance is used up or something ends the trace.
 * Awake and Start look up the walker component, the model child and the ray mask that the trace
 * reads.
 */
#include "game/characters/route/SleepwalkerPathRenderer.h"

#include <cmath>

#include "engine/core/Logger.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/registry/TypeBuilder.h"
#include "engine/rendering/materials/Material.h"
#include "engine/rendering/materials/Shader.h"
#include "engine/scene/ProjectSettings.h"
#include "game/characters/walker/BlowInformation.h"
#include "game/characters/walker/EntityMovement.h"
#include "game/characters/walker/WalkerMechanisms.h"
#include "game/common/Extensions.h"
#include "game/common/Grid.h"

using engine::Vector3;

namespace {

// The detour over unsigned char is needed because tolower is undefined for negative values, which
// a plain char can hold.
std::string Lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

Vector3 AtHeight(const Vector3& v, float y) { return {v.x, y, v.z}; }

}  // namespace

void SleepwalkerPathRenderer::Awake() {
    start.clear();
    end.clear();
    movement = GameObject()->GetComponent<EntityMovement>();
}

void SleepwalkerPathRenderer::Start() {
    timer = engine::Time::Now();
    modelTransform = Extensions::GetChild(Transform(), "Model");
    objectMask = engine::ProjectSettings::GetMask("Solid Object", "AirCollider", "GadgetTrigger");
}

// The root exists only once a line has been shown; the line objects are parented to it.
void SleepwalkerPathRenderer::OnDestroy() {
    if (lines) engine::Object::Destroy(lines.Get());
}

Vector3 SleepwalkerPathRenderer::ModelForward() const {
    return modelTransform ? modelTransform->Forward() : Transform()->Forward();
}
Vector3 SleepwalkerPathRenderer::ModelDown() const { return -ModelUp(); }
Vector3 SleepwalkerPathRenderer::ModelUp() const { return modelTransform ? modelTransform->Up() : Transform()->Up(); }

void SleepwalkerPathRenderer::Update() {
    const float now = engine::Time::Now();
    if (now - timer < updateTimeSec) return;
    start.clear();
    end.clear();
    timer = now;
    DrawPath(Transform()->Position() - Vector3(0.0f, 0.5f, 0.0f), ModelForward(), previewDistance);
    ShowLines();
}

// The division is cut towards zero: 135 degrees gives 1.5, then 1, so 90 degrees and a direction
// of about (0, y, 1); -135 degrees becomes -90.
void SleepwalkerPathRenderer::RoundVector(Vector3& direction) {
    const float angle = std::atan2(direction.z, direction.x) * 57.29578f;
    const float q = std::trunc(angle / 90.0f) * 90.0f * 0.017453292f;
    direction = {std::cos(q), direction.y, std::sin(q)};
}

void SleepwalkerPathRenderer::Add(const Vector3& from, const Vector3& to) {
    start.push_back(from);
    end.push_back(to);
}

void SleepwalkerPathRenderer::DrawPath(const Vector3& position, Vector3 forward, float distance) {
    Vector3 p = position;
    Vector3 f = forward;
    float d = distance;
    for (int traces = 0; d > 0.0f; ++traces) {
        // Counts passes, not segments, as a pass can add several. In a closed cell with walls 0.5
        // away each pass uses up only 0.5, so a distance of 100 would need 200 passes; this limit
        // ends it after 64. The warning is given once per object, though the trace is cut every
        // time.
        if (traces >= MAX_SEGMENTS) {
            if (warnedCircles) return;
            warnedCircles = true;
            engine::Logger::Warning("The path lines of " + GameObject()->name + " stop after " +
                                    std::to_string(MAX_SEGMENTS) + " turns: the way goes round in circles.");
            return;
        }
        RoundVector(f);
        engine::RaycastHit hit;
        const bool blocked = engine::Physics::Raycast(p, f, hit, d, objectMask);
        const float length = blocked ? hit.distance : d;

        // A drop on the way: the line goes down to whatever lies below and on from there.
        const int checks = static_cast<int>(std::trunc(length / checkInterval));
        bool dropped = false;
        // Samples the free stretch every checkInterval, which must be above zero. A length of 3.2
        // at 0.5 gives 6 checks, at 0 to 2.5 from p. A floor within 2 units below a sample's cell
        // counts as walkable.
        for (int k = 0; k < checks; ++k) {
            const Vector3 c = Grid::GetNearestWholeGridPosition(p + f * (checkInterval * static_cast<float>(k)));
            if (engine::Physics::Raycast(c, ModelDown(), 2.0f)) continue;
            Add(p, c - f);
            engine::RaycastHit below;
            // With nothing at all below, the trace ends here and its last line stops one cell
            // before the gap.
            if (!engine::Physics::Raycast(c, Vector3::Down(), below)) return;
            Add(p, c);
            Add(c, below.point + ModelUp());
            // Only the level stretch up to the cell before the gap is charged, not the fall. This
            // must come before p moves, since it is measured from the old p.
            d -= (c - f - p).Magnitude();
            p = below.point + ModelUp();
            dropped = true;
            break;
        }
        // The hit found above belongs to the old height, so the next pass casts afresh from the
        // landing, with the same heading.
        if (dropped) continue;

        if (!blocked) {
            Add(p, p + f * d);
            return;
        }
        engine::GameObject* other = hit.collider->GetGameObject();
        // A plank ends the trace, with the line drawn over all the distance left and not just up
        // to the hit.
        if (Lower(other->name) == "plank") {
            Add(p, p + f * d);
            return;
        }
        const std::string tag = Lower(other->tag);
        if (tag == "solidobject" || tag == "usableobject") {
            // The turn lies modelRadius before the wall: a hit at 3.5 with a radius of 0.5 turns
            // him at 3.0. The full 3.5 is charged, so the distance shrinks even when he stands
            // right at the wall.
            const Vector3 turn = hit.point - f * modelRadius;
            Add(p, turn);
            p = turn;
            f = Extensions::Right(f);
            d -= hit.distance;
        } else if (tag == "trampoline") {
            IWalkerTrampoline* trampoline = other->GetComponent<IWalkerTrampoline>();
            if (!trampoline) return;
            // Both ends of the jump are brought to the walking height. The flight itself gets no
            // line, and the trace goes on one cell past the landing; only the way to the
            // trampoline is charged.
            const Vector3 landing = AtHeight(trampoline->JumpEnd(), p.y);
            Add(p, AtHeight(trampoline->JumpStart(), p.y));
            Add(landing, landing + f);
            p = landing + f;
            d -= hit.distance;
        } else if (tag == "fanblower") {
            // The fan component is looked for on the parent of the object hit; without a parent or
            // a fan the trace ends. 1.5 stands in for the height of an object that has no
            // EntityMovement.
            engine::Transform* parent = other->GetTransform()->Parent();
            IWalkerFan* fan = parent ? parent->GetGameObject()->GetComponent<IWalkerFan>() : nullptr;
            if (!fan) return;
            const std::shared_ptr<BlowInformation> blow =
                fan->GetBlowInformation(hit.point, movement ? movement->entityHeight : 1.5f);
            const Vector3 from = AtHeight(blow->BlowerStartPosition, p.y);
            const Vector3 to = AtHeight(blow->BlowerEndPosition(), p.y);
            Add(p, from);
            Add(from, to);
            p = to;
            // The next pass snaps this heading to the grid before it casts.
            f = fan->BlowHeading();
            d -= hit.distance;
        } else {
            // Anything with another tag ends the trace, and no line is drawn up to it.
            return;
        }
    }
}

// Keeps one renderer per segment and reuses it at later updates; more are made only when a trace
// has more segments than before. With debug off the count is zero, which switches off every line
// while the tracing goes on.
void SleepwalkerPathRenderer::ShowLines() {
    const size_t count = debug ? start.size() : 0;
    if (count > 0 && !lines) {
        lines = engine::GameObject::Create("PathLines", GameObject()->GetScene());
        lineMaterial = engine::Material::Create(engine::Shader::Find("Unlit"));
    }
    while (lineRenderers.size() < count) {
        engine::GameObject* line = engine::GameObject::Create("PathLine", GameObject()->GetScene());
        line->GetTransform()->SetParent(lines->GetTransform(), false);
        auto* renderer = line->AddComponent<engine::LineRenderer>();
        renderer->SetSharedMaterial(lineMaterial.Get());
        renderer->startWidth = renderer->endWidth = 0.06f;
        renderer->startColor = engine::Color(1.0f, 0.55f, 0.2f, 1.0f);
        renderer->endColor = engine::Color(1.0f, 0.85f, 0.3f, 1.0f);
        lineRenderers.emplace_back(renderer);
    }
    for (size_t k = 0; k < lineRenderers.size(); ++k) {
        engine::LineRenderer* renderer = lineRenderers[k].Get();
        if (!renderer) continue;
        renderer->SetEnabled(k < count);
        // Surplus renderers are only disabled; reading start[k] for them would run past the end of
        // the list.
        if (k >= count) continue;
        renderer->SetPositionCount(2);
        renderer->SetPosition(0, start[k]);
        renderer->SetPosition(1, end[k]);
    }
}

void SleepwalkerPathRenderer::RegisterType(engine::TypeRegistry& registry) {
    registry.Register<SleepwalkerPathRenderer, Script>("SleepwalkerPathRenderer")
        .Field("debug", &SleepwalkerPathRenderer::debug)
        .Field("previewDistance", &SleepwalkerPathRenderer::previewDistance)
        .Field("updateTimeSec", &SleepwalkerPathRenderer::updateTimeSec)
        .Field("checkInterval", &SleepwalkerPathRenderer::checkInterval)
        .Field("modelRadius", &SleepwalkerPathRenderer::modelRadius);
}
