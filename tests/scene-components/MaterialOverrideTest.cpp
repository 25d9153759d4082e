#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "SceneComponentsTest.h"
#include "core/managers/ManagerRoot.h"
#include "core/state/ByteBufferReader.h"
#include "core/state/ByteBufferWriter.h"
#include "core/state/GlobalReferences.h"
#include "core/state/ReferenceManager.h"
#include "engine/core/Transform.h"
#include "engine/rendering/materials/Material.h"
#include "engine/rendering/materials/Shader.h"
#include "engine/rendering/meshes/MeshFilter.h"
#include "engine/rendering/meshes/MeshRenderer.h"
#include "engine/rendering/textures/Texture2D.h"
#include "scene-components/rendering/GlobalShaderVariableManager.h"
#include "scene-components/rendering/MaterialWrapper.h"
#include "scene-components/rendering/RendererMaterialCollection.h"

namespace {

using CorvaneCore::LegacyManagers::GlobalShaderVariableManager;
using CorvaneCore::LegacyManagers::ReferenceManager;
using CorvaneCore::Reference::GlobalReferences;
using CorvaneCore::Rendering::MaterialWrapper;
using CorvaneCore::Rendering::RendererMaterialCollection;
using CorvaneCore::Rendering::ShaderValue;
using CorvaneCore::Rendering::ShaderValueType;
using CorvaneCore::State::ByteBufferReader;
using CorvaneCore::State::ByteBufferWriter;
using CorvaneCore::State::IState;
using engine::Color;
using engine::Material;
using Bytes = std::vector<uint8_t>;

const Color RED{1, 0, 0, 1}, BLUE{0, 0, 1, 1}, GREEN{0, 1, 0, 1}, GREY{0.5f, 0.5f, 0.5f, 1};

int Id(const char* name) { return engine::Shader::PropertyToID(name); }

Bytes Record(const IState& state) {
    ByteBufferWriter writer;
    state.GetState(writer);
    return writer.Take();
}

// A layer's record made by hand: the count, then each value.
Bytes LayerRecord(const std::vector<ShaderValue>& values) {
    ByteBufferWriter writer;
    writer.WriteByte(static_cast<int>(values.size()));
    for (const ShaderValue& v : values) v.Write(writer);
    return writer.Take();
}

// Reads the record into the state; the reader is handed back to check where it stopped.
ByteBufferReader Read(IState& state, Bytes bytes) {
    ByteBufferReader reader(std::move(bytes));
    state.SetState(reader);
    return reader;
}

class MaterialOverrideTest : public sctest::SceneComponentsTest {
protected:
    void TearDown() override {
        ReferenceManager::SetGlobalReferencesLoader(nullptr);
        engine::Shader::ResetGlobals();
        SceneComponentsTest::TearDown();
    }
    static Material* MakeMaterial(const Color& color) {
        Material* m = Material::Create(engine::Shader::Find("Unlit"));
        m->SetColor(color);
        return m;
    }
    // A renderer with one shared material per colour.
    static engine::MeshRenderer* MakeRenderer(const std::vector<Color>& colors) {
        engine::GameObject* o = engine::GameObject::Create("Shape");
        o->AddComponent<engine::MeshFilter>()->SetMeshName("Cube");
        auto* renderer = o->AddComponent<engine::MeshRenderer>();
        std::vector<Material*> materials;
        for (const Color& c : colors) materials.push_back(MakeMaterial(c));
        renderer->SetSharedMaterials(materials);
        return renderer;
    }
    static Color SlotColor(engine::MeshRenderer* renderer, int slot) {
        return renderer->GetMaterials()[static_cast<size_t>(slot)]->GetColor();
    }
};

// Every kind writes its one-byte kind, its int id and its value, and reads back to the same value; an unknown kind
// has nothing after its id and changes nothing when set.
TEST_F(MaterialOverrideTest, ShaderValuesRecordEachKindAndSkipAnUnknownOne) {
    engine::Texture2D* picture = engine::Texture2D::Create(2, 2);
    auto* global = new GlobalReferences();
    global->textures.push_back(picture);
    engine::Runtime::Get().Own(std::unique_ptr<engine::Object>(global));
    ReferenceManager::SetGlobalReferencesLoader([global](std::string_view) { return global; });

    engine::Matrix4x4 turn = engine::Matrix4x4::Rotate(engine::Quaternion::Euler(0, 90, 0));
    struct Case {
        ShaderValue value;
        size_t bytes;
        std::function<bool(const ShaderValue&)> same;
    };
    const std::vector<Case> cases = {
        {ShaderValue(7, GREEN), 21, [](const ShaderValue& v) { return v.colorValue == GREEN; }},
        {ShaderValue(7, 0.25f), 9, [](const ShaderValue& v) { return v.floatValue == 0.25f; }},
        {ShaderValue(7, -3), 9, [](const ShaderValue& v) { return v.intValue == -3; }},
        {ShaderValue(7, turn), 69, [turn](const ShaderValue& v) { return v.matrixValue == turn; }},
        {ShaderValue(7, static_cast<engine::Texture*>(picture)), 6,
         [picture](const ShaderValue& v) { return v.textureValue.Get() == picture; }},
        {ShaderValue(7, engine::Vector4(1, 2, 3, 4)), 21,
         [](const ShaderValue& v) { return v.vectorValue == engine::Vector4(1, 2, 3, 4); }},
    };
    for (const Case& c : cases) {
        ByteBufferWriter writer;
        c.value.Write(writer);
        SCOPED_TRACE(static_cast<int>(c.value.type));
        EXPECT_EQ(writer.Size(), c.bytes);
        EXPECT_EQ(writer.Bytes()[0], static_cast<uint8_t>(c.value.type));
        ByteBufferReader reader(writer.Take());
        const ShaderValue back = ShaderValue::Read(reader);
        EXPECT_TRUE(reader.AtEnd());
        EXPECT_EQ(back.type, c.value.type);
        EXPECT_EQ(back.nameID, 7);
        EXPECT_TRUE(c.same(back));
    }

    ShaderValue unknown;
    unknown.type = static_cast<ShaderValueType>(9);
    unknown.nameID = 7;
    ByteBufferWriter writer;
    unknown.Write(writer);
    EXPECT_EQ(writer.Size(), 5u);
    ByteBufferReader reader(writer.Take());
    const ShaderValue back = ShaderValue::Read(reader);
    EXPECT_TRUE(reader.AtEnd());
    EXPECT_FALSE(back.HasKnownType());
    Material* m = MakeMaterial(RED);
    back.Set(m);
    EXPECT_EQ(m->Values().Entries().size(), 1u) << "only its own colour";
}

// The layer remembers each property's value from before its first override, once: going back to the defaults
// after any number of records lands on the original, not on the override of an earlier record.
TEST_F(MaterialOverrideTest, DefaultsAreTheValuesFromBeforeTheFirstOverride) {
    const int color = Id("_Color");
    const int opacity = Id("_Opacity");
    Material* m = MakeMaterial(RED);
    m->SetFloat(opacity, 0.9f);
    MaterialWrapper layer(m);
    struct Step {
        const char* what;
        std::vector<ShaderValue> record;
        Color color;
        float opacity;
    };
    const std::vector<Step> steps = {
        {"record A", {ShaderValue(color, BLUE)}, BLUE, 0.9f},
        {"record B", {ShaderValue(color, GREEN)}, GREEN, 0.9f},
        {"B on another property", {ShaderValue(opacity, 0.3f)}, RED, 0.3f},
        {"both", {ShaderValue(opacity, 0.5f), ShaderValue(color, GREY)}, GREY, 0.5f},
        {"empty", {}, RED, 0.9f},
        {"A again", {ShaderValue(color, BLUE)}, BLUE, 0.9f},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.what);
        EXPECT_TRUE(Read(layer, LayerRecord(step.record)).AtEnd());
        EXPECT_EQ(m->GetColor(), step.color);
        EXPECT_FLOAT_EQ(m->GetFloat(opacity), step.opacity);
        // What is written back is what was read.
        EXPECT_EQ(Record(layer), LayerRecord(step.record));
    }
    EXPECT_EQ(layer.DefaultShaderValues().size(), 2u) << "one remembered value per property, however many records";

    layer.SetDefaultState();
    EXPECT_EQ(m->GetColor(), RED);
    EXPECT_EQ(Record(layer), Bytes{0});
}

// An entry of a kind this build does not know is skipped (rather than setting property 0 to transparent black),
// and the entries after it are read as what they are.
TEST_F(MaterialOverrideTest, ALayerRecordSkipsEntriesOfAnUnknownKind) {
    Material* m = MakeMaterial(RED);
    MaterialWrapper layer(m);
    ShaderValue unknown;
    unknown.type = static_cast<ShaderValueType>(6);
    unknown.nameID = 0;
    EXPECT_TRUE(Read(layer, LayerRecord({ShaderValue(Id("_Color"), BLUE), unknown, ShaderValue(Id("_Opacity"), 0.5f)}))
                    .AtEnd());
    EXPECT_EQ(m->GetColor(), BLUE);
    EXPECT_FLOAT_EQ(m->GetFloat("_Opacity"), 0.5f);
    EXPECT_FALSE(m->Values().Has(0));
    EXPECT_EQ(layer.ShaderValues().size(), 2u);
}

// A texture is recorded as its reference id; one whose id is not in the tables keeps the texture the material
// shows (the reader logs it) instead of leaving the material without one.
TEST_F(MaterialOverrideTest, AnUnresolvedTextureKeepsTheCurrentOne) {
    engine::Texture2D* original = engine::Texture2D::Create(2, 2);
    engine::Texture2D* listed = engine::Texture2D::Create(2, 2);
    listed->name = "Listed";
    auto* global = new GlobalReferences();
    global->textures.push_back(listed);
    engine::Runtime::Get().Own(std::unique_ptr<engine::Object>(global));
    ReferenceManager::SetGlobalReferencesLoader([global](std::string_view) { return global; });
    const int mainTex = Id("_MainTex");
    Material* m = MakeMaterial(RED);
    m->SetMainTexture(original);
    MaterialWrapper layer(m);

    Bytes listedRecord = LayerRecord({ShaderValue(mainTex, static_cast<engine::Texture*>(listed))});
    EXPECT_EQ(listedRecord.back(), static_cast<uint8_t>(-1)) << "the first global texture";
    Read(layer, listedRecord);
    EXPECT_EQ(m->MainTexture(), listed);

    Bytes missing = listedRecord;
    missing.back() = static_cast<uint8_t>(-5);
    EXPECT_TRUE(Read(layer, missing).AtEnd());
    EXPECT_EQ(m->MainTexture(), listed);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "texture: '-5' was not found"));

    Read(layer, LayerRecord({}));
    EXPECT_EQ(m->MainTexture(), original);
}

// The layers of a renderer's slots: each slot that has a layer is written as its index and its record, then 255.
// Reading gives the slots the record leaves out their defaults, and reads past a slot the reader does not have.
TEST_F(MaterialOverrideTest, CollectionRecordsListTheirSlotsUpToTheTerminator) {
    const int color = Id("_Color");
    // Slot 1 of three, alone: 01, its layer (count, kind, id, colour), FF.
    engine::MeshRenderer* source = MakeRenderer({RED, RED, RED});
    RendererMaterialCollection written(source);
    Read(*written.Item(1), LayerRecord({ShaderValue(color, BLUE)}));
    Bytes expected = {1};
    for (uint8_t b : LayerRecord({ShaderValue(color, BLUE)})) expected.push_back(b);
    expected.push_back(255);
    ASSERT_EQ(Record(written), expected);
    EXPECT_EQ(expected.size(), 24u);

    struct Case {
        const char* what;
        int slots;
        std::vector<int> overridden;  // slots with an override before the read (GREEN)
        Bytes record;
        std::vector<Color> after;
        const char* logged;
    };
    // Slots 0 and 2 of four, then slot 3 (beyond a reader of two slots), then a sentinel byte 0x5A after the record.
    engine::MeshRenderer* wide = MakeRenderer({RED, RED, RED, RED});
    RendererMaterialCollection wideLayers(wide);
    Read(*wideLayers.Item(0), LayerRecord({ShaderValue(color, BLUE)}));
    Read(*wideLayers.Item(2), LayerRecord({ShaderValue(color, GREY)}));
    Read(*wideLayers.Item(3), LayerRecord({ShaderValue(color, BLUE), ShaderValue(Id("_Opacity"), 0.5f)}));
    Bytes gaps = Record(wideLayers);
    gaps.push_back(0x5A);
    Bytes outOfOrder = {1, 0, 0, 0, 0x5A};
    const std::vector<Case> cases = {
        {"slot 1 into slots 0 and 2 overridden", 3, {0, 2}, expected, {RED, BLUE, RED}, nullptr},
        {"terminator alone", 3, {0, 1, 2}, {255}, {RED, RED, RED}, nullptr},
        {"gap at slot 1", 4, {1}, gaps, {BLUE, RED, GREY, BLUE}, nullptr},
        {"slot 3 beyond a reader of two", 2, {1}, gaps, {BLUE, RED}, "Material slot 2 of the record is not here"},
        {"an index below the last one", 3, {2}, outOfOrder, {RED, RED, RED}, "Unexpected value for index."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        log.Clear();
        engine::MeshRenderer* target = MakeRenderer(std::vector<Color>(static_cast<size_t>(c.slots), RED));
        RendererMaterialCollection layers(target);
        for (int slot : c.overridden) Read(*layers.Item(slot), LayerRecord({ShaderValue(color, GREEN)}));
        ByteBufferReader reader = Read(layers, c.record);
        for (int slot = 0; slot < c.slots; ++slot) EXPECT_EQ(SlotColor(target, slot), c.after[slot]) << slot;
        if (c.logged) {
            EXPECT_TRUE(log.Contains(c.logged)) << c.logged;
        } else if (c.record.back() == 0x5A) {
            EXPECT_EQ(reader.Remaining(), 1u) << "the record read to its end, no further";
        }
    }
    // The slot beyond the reader's count is read past: the next value of the outer record is where it should be.
    engine::MeshRenderer* narrow = MakeRenderer({RED, RED});
    RendererMaterialCollection narrowLayers(narrow);
    ByteBufferReader reader = Read(narrowLayers, gaps);
    EXPECT_EQ(reader.ReadByte(), 0x5A);
    EXPECT_FALSE(reader.Overran());

    // A record cut short ends the read (past its end the reader gives zeros, never a slot index that rises).
    engine::MeshRenderer* cut = MakeRenderer({RED, RED});
    RendererMaterialCollection cutLayers(cut);
    Read(cutLayers, Bytes{0, 1, 0});
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Unexpected value for index."));

    // A renderer without materials writes and reads nothing.
    RendererMaterialCollection none(MakeRenderer({}));
    EXPECT_TRUE(Record(none).empty());
    EXPECT_EQ(Read(none, Bytes{9}).Position(), 0u);
}

// A layer keeps at most 255 overrides, the most its record's count byte can say; one more is refused, not
// wrapped round to a count that would misread the rest of the record.
TEST_F(MaterialOverrideTest, ALayerRefusesMoreOverridesThanItsRecordCanCount) {
    struct Layer : MaterialWrapper {
        using MaterialWrapper::MaterialWrapper;
        using MaterialWrapper::StoreShaderValue;
    };
    Layer layer(MakeMaterial(RED));
    for (int id = 1; id <= 255; ++id) ASSERT_TRUE(layer.StoreShaderValue(ShaderValue(id, 1.0f)));
    EXPECT_FALSE(layer.StoreShaderValue(ShaderValue(256, 1.0f)));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "at most 255 overrides"));
    EXPECT_TRUE(layer.StoreShaderValue(ShaderValue(7, 2.0f))) << "replacing one it holds is fine";
    const Bytes record = Record(layer);
    EXPECT_EQ(record[0], 255);
    EXPECT_EQ(record.size(), 1u + 255u * 9u);
}

// The global layer lives on the kept manager object and records the global shader values.
TEST_F(MaterialOverrideTest, TheGlobalManagerRecordsTheGlobalValues) {
    const int light = Id("_GlobalLight");
    engine::Shader::SetGlobalFloat(light, 0.75f);
    EXPECT_FALSE(GlobalShaderVariableManager::HasInstance());
    GlobalShaderVariableManager* manager = GlobalShaderVariableManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->GetGameObject()->name, "GlobalShaderVariableManager");
    EXPECT_EQ(manager->GetTransform()->Parent(), CorvaneCore::LegacyManagers::ManagerRoot::PersistentRoot());
    EXPECT_EQ(GlobalShaderVariableManager::Instance(), manager);
    Frames(1);
    EXPECT_TRUE(GlobalShaderVariableManager::HasInstance());

    Read(*manager, LayerRecord({ShaderValue(light, 0.2f)}));
    EXPECT_FLOAT_EQ(engine::Shader::GetGlobalFloat(light), 0.2f);
    EXPECT_EQ(Record(*manager), LayerRecord({ShaderValue(light, 0.2f)}));
    Read(*manager, LayerRecord({}));
    EXPECT_FLOAT_EQ(engine::Shader::GetGlobalFloat(light), 0.75f);
}

}  // namespace
