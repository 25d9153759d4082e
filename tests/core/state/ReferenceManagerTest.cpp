/*
 * Checks how object references become one-byte ids in a record and turn back into objects. Entries
 * of the global tables get negative ids, entries of a scene's own ReferenceManager get positive
 * ones, and 0 stands for a reference that was not found. Reading a local id needs a context object
 * or scene to tell which manager to ask. The fixture supplies the global tables through a
 * replaceable loader, and failed lookups are expected to log an error and give null or 0 instead
 * of throwing.
 */
#include "core/CoreTypes.h"
#include "core/persistence/TempResources.h"
#include "core/state/ReferenceManager.h"
#include "engine/EngineTypes.h"
#include "engine/registry/TypeInfo.h"
#include "engine/resources/Resources.h"
#include "engine/resources/TextAsset.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/state/ByteBufferReader.h"
#include "core/state/ByteBufferWriter.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scenes.h"
#include "engine/core/Transform.h"
#include "support/EngineFixture.h"

using namespace CorvaneCore;
using CorvaneCore::LegacyManagers::ReferenceManager;
using CorvaneCore::Reference::GlobalReferences;
using engine::GameObject;

namespace {

// Stands in for any engine asset (materials, textures, data records).
class Asset : public engine::Object {};

class ReferenceManagerTest : public testsupport::EngineTest {
protected:
    // The scene source has to be set before LoadSceneNow, which finds "Main" through it. The tests
    // then have an active scene in which local managers can live.
    void SetUp() override {
        EngineTest::SetUp();
        source = std::make_shared<testsupport::CodeSceneSource>();
        source->scenes["Main"] = [](engine::Scene&) {};
        engine::Scenes::SetSource(source);
        engine::Runtime::Get().LoadSceneNow("Main");
        global = new GlobalReferences();
        // The runtime owns the tables from here on; global is only a plain pointer for filling
        // them.
        engine::Runtime::Get().Own(std::unique_ptr<engine::Object>(global));
        // The loader looks at useGlobal each time it is called, so a test can switch the tables
        // off, and it notes the path it was asked for.
        ReferenceManager::SetGlobalReferencesLoader([this](std::string_view path) {
            loadedPath = std::string(path);
            return useGlobal ? global : nullptr;
        });
    }
    void TearDown() override {
        // The loader captures this fixture, so it is dropped before the fixture goes away.
        ReferenceManager::SetGlobalReferencesLoader(nullptr);
        EngineTest::TearDown();
    }
    // The runtime becomes the owner, so the raw pointer is taken before the unique_ptr is moved;
    // callers must not delete it.
    Asset* NewAsset(const std::string& name) {
        auto a = std::make_unique<Asset>();
        a->name = name;
        Asset* raw = a.get();
        engine::Runtime::Get().Own(std::move(a));
        return raw;
    }
    std::shared_ptr<testsupport::CodeSceneSource> source;
    GlobalReferences* global = nullptr;
    bool useGlobal = true;
    std::string loadedPath;
};

// Ids fit a signed byte. A global entry gets -(index + 1), so indexes 0 to 127 map to -1 to -128;
// a local entry gets index + 1, so indexes 0 to 126 map to 1 to 127. Each table is filled with one
// entry more than fits.
TEST_F(ReferenceManagerTest, IdRangesOfGlobalAndLocalTables) {
    std::vector<Asset*> assets;
    for (int i = 0; i < 129; ++i) {
        assets.push_back(NewAsset("g" + std::to_string(i)));
        global->objects.push_back(assets.back());
    }
    ReferenceManager* local = ReferenceManager::GetInstance(engine::Scenes::Active());
    std::vector<Asset*> locals;
    for (int i = 0; i < 128; ++i) {
        locals.push_back(NewAsset("l" + std::to_string(i)));
        local->objects.push_back(locals.back());
    }
    struct Case {
        engine::Object* obj;
        int id;
    };
    const std::vector<Case> cases = {{assets[0], -1}, {assets[127], -128}, {locals[0], 1}, {locals[126], 127}};
    for (const auto& c : cases) {
        EXPECT_EQ(ReferenceManager::GetId(c.obj), c.id) << c.obj->name;
        EXPECT_EQ(ReferenceManager::GetObject(static_cast<int8_t>(c.id), engine::Scenes::Active()), c.obj);
    }
    EXPECT_TRUE(log.Lines().empty());
    EXPECT_EQ(loadedPath, "Reference/Global");

    // Global index 128 would need id -129 and local index 127 would need 128. Neither fits, so
    // both give 0 and an error that names the index.
    EXPECT_EQ(ReferenceManager::GetId(assets[128]), 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Index 128 is not within id range"));
    EXPECT_EQ(ReferenceManager::GetId(locals[127]), 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "Index 127 is not within id range"));

    // Listed both globally and locally: the global id wins.
    local->objects.insert(local->objects.begin(), assets[3]);
    // Put at the front, assets[3] has local index 0 and would get id 1 there; the -4 comes from
    // its global index 3.
    EXPECT_EQ(ReferenceManager::GetId(assets[3]), -4);
}

TEST_F(ReferenceManagerTest, ReadErrorsGiveNull) {
    GameObject* holder = GameObject::Create("Holder");
    ReferenceManager* local = ReferenceManager::GetInstance(holder);
    local->objects.push_back(NewAsset("only"));

    // 0 is what GetId returns for a failed lookup, so it must not resolve to an entry.
    EXPECT_EQ(ReferenceManager::GetGameObject(0, holder), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "can not get game object with id: 0"));
    EXPECT_EQ(ReferenceManager::GetObject(12, holder), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "can not get local object with id: 12"));
    log.Clear();
    // The global object table is empty in this test, so -5, which would be its index 4, lies
    // beyond it and the error speaks of the local table.
    EXPECT_EQ(ReferenceManager::GetObject(-5, holder), nullptr) << "outside the global table: looked up locally";
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "can not get local object with id: -5"));
    // The cast gives the null a definite pointer type instead of leaving the choice to overload
    // resolution.
    EXPECT_EQ(ReferenceManager::GetObject(1, static_cast<engine::Object*>(nullptr)), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "argument 'context' may not be null"));
    EXPECT_EQ(ReferenceManager::GetId(static_cast<engine::Object*>(nullptr)), 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "argument 'obj' may not be null"));
    EXPECT_EQ(ReferenceManager::GetInstance(static_cast<engine::Object*>(nullptr)), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "sender may not be null"));
}

TEST_F(ReferenceManagerTest, RecordsRoundTripTexturesAndSceneObjects) {
    Asset* texture = NewAsset("Bricks");
    Asset* stray = NewAsset("Stray");
    global->textures.push_back(texture);
    GameObject* door = GameObject::Create("Door");
    // Looking up the manager through door also creates it in door's scene, so its table can be
    // filled directly.
    ReferenceManager::GetInstance(door)->gameObjects.push_back(door);

    CorvaneCore::State::ByteBufferWriter out;
    ReferenceManager::WriteTexture(out, texture);
    // An unlisted texture still writes a byte, 0. The record keeps its length and the door's id
    // after it is read from the right place.
    ReferenceManager::WriteTexture(out, stray);
    ReferenceManager::Write(out, door);
    // Each reference takes one byte: -1 for the first global texture is 0xFF, the stray one is 0,
    // and the first local game object is 1.
    EXPECT_EQ(out.Bytes(), (std::vector<uint8_t>{0xFF, 0x00, 0x01}));
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "texture: 'Stray' was not found"));

    CorvaneCore::State::ByteBufferReader in(out.Bytes());
    EXPECT_EQ(ReferenceManager::ReadTexture(in), texture);
    EXPECT_EQ(ReferenceManager::ReadTexture(in), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "can not get texture with id: 0"));
    // The id is positive, so a context is passed to find the manager that holds it; the texture
    // reads above pass none.
    EXPECT_EQ(ReferenceManager::ReadGameObject(in, door), door);
}

TEST_F(ReferenceManagerTest, MissingGlobalAssetGivesEmptyTables) {
    useGlobal = false;
    // Setting a loader also forgets tables that were read earlier, so the next lookup sees the
    // null result.
    ReferenceManager::SetGlobalReferencesLoader([this](std::string_view) { return useGlobal ? global : nullptr; });
    Asset* material = NewAsset("Glass");
    EXPECT_EQ(ReferenceManager::GetMaterialId(material), 0);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "material: 'Glass' was not found"));
    // The material goes into the general objects table, not a material table, and is looked up
    // with GetId. That lookup works from the local table alone when there are no global ones.
    ReferenceManager::GetInstance(engine::Scenes::Active())->objects.push_back(material);
    EXPECT_EQ(ReferenceManager::GetId(material), 1) << "object references become local";
}

// Without a loader of its own the game reads the built-in resource: the shipped one holds empty tables, and one
// that lists an asset gives it the first global id.
TEST_F(ReferenceManagerTest, TheGlobalTablesAreTheBuiltInResource) {
    // The types are registered before the resource is read, since its text names the type to
    // build.
    engine::RegisterEngineTypes(engine::TypeRegistry::Get());
    CorvaneCore::RegisterCoreTypes(engine::TypeRegistry::Get());
    ReferenceManager::SetGlobalReferencesLoader(nullptr);
    GlobalReferences* shipped = ReferenceManager::GlobalReferences();
    ASSERT_NE(shipped, nullptr);
    EXPECT_EQ(engine::Resources::PathOf(shipped), "Reference/Global");
    EXPECT_TRUE(shipped->objects.empty());

    testsupport::TempResources resources;
    resources.Write("Props/Door.txt", "door");
    resources.Write("Reference/Global.yaml", "type: GlobalReferences\nobjects: [{resource: Props/Door}]\n");
    ReferenceManager::SetGlobalReferencesLoader(nullptr);  // forgets the tables read so far
    // The id can only be found if this load gives the same object that the table's entry refers
    // to, as the lookup is by object and not by resource path.
    auto* door = engine::Resources::Load<engine::TextAsset>("Props/Door");
    ASSERT_NE(door, nullptr);
    EXPECT_EQ(ReferenceManager::GetId(door), -1);
    EXPECT_EQ(ReferenceManager::GetObject(-1, engine::Scenes::Active()), door);
}

TEST_F(ReferenceManagerTest, LookupCreatesTheSceneManagerUnderTheSceneRoot) {
    ReferenceManager* made = ReferenceManager::GetInstance(engine::Scenes::Active());
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetGameObject()->name, "ReferenceManager");
    EXPECT_EQ(made->GetTransform()->Parent()->GetGameObject()->name, "Managers (Scene)");
    EXPECT_TRUE(ReferenceManager::HasInstance(engine::Scenes::Active()));
    // Running a frame gives the new manager the chance to start up. It has to remain the scene's
    // manager and must not be reported as a duplicate.
    Frames(1);
    EXPECT_EQ(ReferenceManager::GetInstance(engine::Scenes::Active()), made);
    EXPECT_TRUE(log.Lines().empty());
}

// When a scene has two managers the first one stays and the second component is removed. Its
// tables go with it, so the report is an error if they held anything and a warning if they were
// empty.
TEST_F(ReferenceManagerTest, DuplicateRule) {
    struct Case {
        bool duplicateHasTables;
        engine::LogLevel level;
        const char* message;
    };
    const std::vector<Case> cases = {
        {false, engine::LogLevel::Warning, "Multiple Reference Managers in scene."},
        {true, engine::LogLevel::Error, "Multiple Reference Managers in scene. This is CRITICAL!"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.message);
        // Each case starts from a new runtime, so managers of the previous case cannot count as
        // duplicates. The scene source is set again before loading for that runtime.
        engine::Runtime::Create();
        engine::Scenes::SetSource(source);
        engine::Runtime::Get().LoadSceneNow("Main");
        log.Clear();
        GameObject* a = GameObject::Create("A");
        auto* first = a->AddComponent<ReferenceManager>();
        GameObject* b = GameObject::Create("B");
        auto* second = b->AddComponent<ReferenceManager>();
        // The table is filled before any frame runs, so the duplicate already has contents when it
        // is judged.
        if (c.duplicateHasTables) second->gameObjects.push_back(b);
        // A Ref turns false once its target is destroyed, so the checks below can ask about the
        // component without touching a dead pointer.
        engine::Ref<ReferenceManager> secondRef = second;
        engine::Ref<GameObject> bRef = b;
        Frames(2);
        EXPECT_TRUE(log.Contains(c.level, c.message));
        EXPECT_FALSE(secondRef) << "only the component goes";
        EXPECT_TRUE(bRef);
        EXPECT_EQ(ReferenceManager::GetInstance(engine::Scenes::Active()), first);
    }
}

}  // namespace
