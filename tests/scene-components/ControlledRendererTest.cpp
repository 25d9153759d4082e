#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "SceneComponentsTest.h"
#include "core/state/ByteBufferReader.h"
#include "core/state/ByteBufferWriter.h"
#include "engine/rendering/frame/Projector.h"
#include "engine/rendering/materials/Material.h"
#include "engine/rendering/materials/Shader.h"
#include "engine/rendering/meshes/MeshFilter.h"
#include "engine/rendering/meshes/MeshRenderer.h"
#include "scene-components/rendering/ControlledMeshRenderer.h"
#include "scene-components/rendering/ControlledProjector.h"

namespace {

using CorvaneCore::Identifiable::ControlledMeshRenderer;
using CorvaneCore::Identifiable::ControlledProjector;
using CorvaneCore::Rendering::ShaderValue;
using CorvaneCore::State::ByteBufferReader;
using CorvaneCore::State::ByteBufferWriter;
using CorvaneCore::State::IState;
using engine::Color;
using engine::GameObject;
using Bytes = std::vector<uint8_t>;

const Color RED{1, 0, 0, 1}, BLUE{0, 0, 1, 1};

Bytes Record(const IState& state) {
    ByteBufferWriter writer;
    state.GetState(writer);
    return writer.Take();
}

void Read(IState& state, Bytes bytes) {
    ByteBufferReader reader(std::move(bytes));
    state.SetState(reader);
    EXPECT_TRUE(reader.AtEnd()) << "read " << reader.Position() << " of " << reader.Bytes().size();
}

// A layer record giving "_Color" one value.
Bytes ColorLayer(const Color& color) {
    ByteBufferWriter writer;
    writer.WriteByte(1);
    ShaderValue(engine::Shader::PropertyToID("_Color"), color).Write(writer);
    return writer.Take();
}

class ControlledRendererTest : public sctest::SceneComponentsTest {
protected:
    static engine::Material* Red() {
        engine::Material* m = engine::Material::Create(engine::Shader::Find("Unlit"));
        m->SetColor(RED);
        return m;
    }
    static engine::MeshRenderer* MakeRenderer(const char* name) {
        GameObject* o = GameObject::Create(name);
        o->AddComponent<engine::MeshFilter>()->SetMeshName("Cube");
        auto* renderer = o->AddComponent<engine::MeshRenderer>();
        renderer->SetSharedMaterial(Red());
        return renderer;
    }
};

// Untouched materials cost one byte; the layers' record follows once they exist; a record without them gives the
// materials their remembered values; the enabled flag is the renderer's.
TEST_F(ControlledRendererTest, AMeshRendererRecordsItsSwitchAndItsMaterialLayers) {
    engine::MeshRenderer* renderer = MakeRenderer("Crate");
    const engine::Material* shared = renderer->SharedMaterial();
    auto* wrapper = renderer->GetGameObject()->AddComponent<ControlledMeshRenderer>();
    ASSERT_EQ(wrapper->meshRenderer.Get(), renderer) << "taken from its own object when scene data leaves it empty";
    const Bytes untouched = Record(*wrapper);
    EXPECT_EQ(untouched, (Bytes{0b10}));

    Read(*wrapper->Material(), ColorLayer(BLUE));
    EXPECT_EQ(renderer->GetMaterial()->GetColor(), BLUE);
    EXPECT_EQ(shared->GetColor(), RED) << "the renderer's own copy is the one overridden";
    renderer->SetEnabled(false);
    Bytes overridden = {0b01, 0};
    for (uint8_t b : ColorLayer(BLUE)) overridden.push_back(b);
    overridden.push_back(255);
    EXPECT_EQ(Record(*wrapper), overridden);

    Read(*wrapper, untouched);
    EXPECT_TRUE(renderer->Enabled());
    EXPECT_EQ(renderer->GetMaterial()->GetColor(), RED);
    Read(*wrapper, overridden);
    EXPECT_FALSE(renderer->Enabled());
    EXPECT_EQ(renderer->GetMaterial()->GetColor(), BLUE);
}

// A record taken at the projector's starting settings is one byte, and reading it later undoes every change made
// since: the projection values, the orthographic switch and the material's overrides.
TEST_F(ControlledRendererTest, AProjectorRecordGivesBackItsStartingValues) {
    GameObject* o = GameObject::Create("Shadow");
    auto* projector = o->AddComponent<engine::Projector>();
    projector->material = Red();
    projector->fieldOfView = 40.0f;
    auto* wrapper = o->AddComponent<ControlledProjector>();
    EXPECT_EQ(wrapper->originalFieldOfView, 40.0f);
    const Bytes start = Record(*wrapper);
    EXPECT_EQ(start, (Bytes{0b00000001}));

    wrapper->SetFieldOfView(25.0f);
    wrapper->SetOrthographic(true);
    wrapper->SetOrthographicSize(3.0f);
    Read(*wrapper->Material(), ColorLayer(BLUE));
    wrapper->SetControlledEnabled(false);
    const Bytes changed = Record(*wrapper);
    // f1 layer, f4 field of view, f6 orthographic, f7 size; the layer's record (slot 0, layer, 255); two floats.
    ASSERT_EQ(changed[0], 0b11010010);
    EXPECT_EQ(changed.size(), 1u + (1u + ColorLayer(BLUE).size() + 1u) + 8u);

    Read(*wrapper, start);
    EXPECT_TRUE(projector->Enabled());
    EXPECT_FALSE(projector->orthographic);
    EXPECT_EQ(projector->fieldOfView, 40.0f);
    EXPECT_EQ(projector->orthographicSize, 10.0f);
    EXPECT_EQ(projector->material->GetColor(), RED);
    EXPECT_EQ(Record(*wrapper)[0], 0b00000011) << "the layer exists now, with nothing in it";

    Read(*wrapper, changed);
    EXPECT_FALSE(projector->Enabled());
    EXPECT_TRUE(projector->orthographic);
    EXPECT_EQ(projector->fieldOfView, 25.0f);
    EXPECT_EQ(projector->orthographicSize, 3.0f);
    EXPECT_EQ(projector->material->GetColor(), BLUE);

    // Read into a projector whose layer was never made: the layer is made to take the record.
    GameObject* other = GameObject::Create("Other Shadow");
    auto* second = other->AddComponent<engine::Projector>();
    second->material = Red();
    second->fieldOfView = 40.0f;
    auto* fresh = other->AddComponent<ControlledProjector>();
    Read(*fresh, changed);
    EXPECT_EQ(second->material->GetColor(), BLUE);
    EXPECT_EQ(second->fieldOfView, 25.0f);
}

// The property's setter stores a projector and clears the field for anything else; the checked form refuses
// another kind and keeps what it has.
TEST_F(ControlledRendererTest, TheProjectorsTwoSettersDifferOnAnotherKind) {
    GameObject* o = GameObject::Create("Shadow");
    auto* projector = o->AddComponent<engine::Projector>();
    auto* wrapper = o->AddComponent<ControlledProjector>();
    engine::MeshRenderer* renderer = MakeRenderer("Crate");
    EXPECT_FALSE(wrapper->SetControlledObject(renderer));
    EXPECT_EQ(wrapper->ControlledObject(), projector);
    wrapper->AssignControlledObject(renderer);
    EXPECT_EQ(wrapper->ControlledObject(), nullptr);
    EXPECT_TRUE(wrapper->SetControlledObject(projector));
    EXPECT_EQ(wrapper->ControlledObject(), projector);

    auto* meshWrapper = GameObject::Create("Wrapper")->AddComponent<ControlledMeshRenderer>();
    EXPECT_FALSE(meshWrapper->SetControlledObject(projector));
    EXPECT_TRUE(meshWrapper->SetControlledObject(renderer));
    EXPECT_EQ(meshWrapper->ControlledObject(), renderer);
    EXPECT_TRUE(meshWrapper->SetControlledObject(nullptr));
    EXPECT_EQ(meshWrapper->ControlledObject(), nullptr);
    EXPECT_EQ(meshWrapper->Materials(), nullptr);
    EXPECT_EQ(Record(*meshWrapper), (Bytes{0})) << "nothing wrapped: no layers, not enabled";
    EXPECT_EQ(meshWrapper->ErrorCheck(std::nullopt).value_or(""), "Missing MeshRenderer");
}

// The visibility events come from the wrapped renderer's object, where the engine calls: their forwarder goes
// there, however far the wrapper sits.
TEST_F(ControlledRendererTest, VisibilityEventsComeFromTheWrappedRenderersObject) {
    engine::MeshRenderer* renderer = MakeRenderer("Crate");
    auto* wrapper = GameObject::Create("Wrapper")->AddComponent<ControlledMeshRenderer>();
    wrapper->SetControlledObject(renderer);
    std::vector<std::string> seen;
    auto handler =
        ControlledMeshRenderer::VisibilityHandler::Callable([&seen](GameObject* o) { seen.push_back(o->name); }, &seen);
    wrapper->AddOnBecameVisible(handler);
    auto* forwarder = renderer->GetGameObject()->GetComponent<CorvaneCore::Utility::OnBecameVisibleEventForwarder>();
    ASSERT_NE(forwarder, nullptr);
    EXPECT_EQ(wrapper->OnBecameVisibleEventForwarder(), forwarder);
    forwarder->OnBecameVisible();
    EXPECT_EQ(seen, (std::vector<std::string>{"Crate"}));
    wrapper->RemoveOnBecameVisible(handler);
    Frames(1);
    EXPECT_EQ(renderer->GetGameObject()->GetComponent<CorvaneCore::Utility::OnBecameVisibleEventForwarder>(), nullptr);
}

}  // namespace
