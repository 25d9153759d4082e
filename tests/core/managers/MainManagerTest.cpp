/*
 * Checks how the main manager turns its list of manager assets into a registry of initialised
 * copies, one for each class, and then raises an event. The fixture resets the static instance,
 * hands objects to the runtime and counts initialisations and raises. The order matters: a list
 * naming a class twice is refused before an instance is set, and a second main manager gives way
 * to the first.
 */
#include "core/managers/MainManager.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "engine/core/Runtime.h"
#include "support/EngineFixture.h"

using namespace CorvaneCore::Managers;

namespace {

// Counts over all manager classes and instances, so a test can show that nothing was initialised
// even when it has no copy to look at.
int g_initialized = 0;

// Each N makes a separate class with the same behaviour, which is enough to fill a registry looked
// up by class.
template <int N>
class CountingManager : public Manager {
public:
    int initializations = 0;
    // The counter is copied too, so a copy reporting 1 was initialised once after being cloned
    // from an asset at 0.
    std::unique_ptr<Manager> Clone() const override {
        auto copy = std::make_unique<CountingManager>();
        copy->initializations = initializations;
        return copy;
    }

protected:
    void InitializeManager() override {
        ++initializations;
        ++g_initialized;
    }
};
using First = CountingManager<1>;
using Second = CountingManager<2>;
using Unlisted = CountingManager<3>;

class MainManagerTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // The instance is static and would otherwise carry over from one test to the next, making
        // the new main manager the second one.
        MainManager::SetInstance(nullptr);
        g_initialized = 0;
    }
    // The runtime takes ownership and the test keeps a plain pointer, which it must not delete.
    template <class T>
    T* Own(std::unique_ptr<T> object) {
        T* raw = object.get();
        engine::Runtime::Get().Own(std::move(object));
        return raw;
    }
    MainManager* MakeMain(std::initializer_list<Manager*> managers) {
        auto* main = Own(std::make_unique<MainManager>());
        for (Manager* m : managers) main->managerList.emplace_back(m);
        main->AddManagersInitialized(
            CorvaneCore::Utility::MulticastAction<>::Handler::Callable([this] { ++raised; }, this));
        return main;
    }
    int raised = 0;
};

TEST_F(MainManagerTest, EachListedClassIsCopiedAndInitialisedOnceThenTheEventIsRaised) {
    First* firstAsset = Own(std::make_unique<First>());
    Second* secondAsset = Own(std::make_unique<Second>());
    MainManager* main = MakeMain({firstAsset, secondAsset});
    main->Initialize();
    // Both the event and the initialisation counts below stay at one.
    main->Initialize();  // a second call changes nothing
    EXPECT_EQ(MainManager::Instance(), main);
    EXPECT_EQ(raised, 1);
    ASSERT_NE(main->GetManager<First>(), nullptr);
    EXPECT_NE(main->GetManager<First>(), firstAsset) << "the registry holds copies, not the assets";
    EXPECT_EQ(main->GetManager<First>()->initializations, 1);
    EXPECT_EQ(firstAsset->initializations, 0);
    EXPECT_NE(main->GetManager<Second>(), nullptr);
    EXPECT_EQ(main->GetManager<Unlisted>(), nullptr);
    EXPECT_EQ(g_initialized, 2);
}

TEST_F(MainManagerTest, AListNamingAClassTwiceIsRefusedBeforeAnythingIsRegistered) {
    First* a = Own(std::make_unique<First>());
    First* b = Own(std::make_unique<First>());
    MainManager* main = MakeMain({a, b});
    EXPECT_THROW(main->Initialize(), std::invalid_argument);
    EXPECT_EQ(MainManager::Instance(), nullptr);
    EXPECT_EQ(raised, 0);
    // The duplicate is found before any copy is initialised, so the same main manager can be used
    // again once its list is corrected.
    EXPECT_EQ(g_initialized, 0);
    // The corrected list initialises.
    main->managerList.pop_back();
    main->Initialize();
    EXPECT_EQ(MainManager::Instance(), main);
    EXPECT_EQ(raised, 1);
}

TEST_F(MainManagerTest, ASecondMainManagerIsDestroyed) {
    MainManager* main = MakeMain({Own(std::make_unique<First>())});
    main->Initialize();
    // The reference turns false once the object is destroyed, which a plain pointer could not
    // show.
    engine::Ref<MainManager> other(MakeMain({Own(std::make_unique<Second>())}));
    other->Initialize();
    // The surplus manager is destroyed by the end of a frame, not inside Initialize.
    Frames(1);
    EXPECT_FALSE(other);
    EXPECT_EQ(MainManager::Instance(), main);
    EXPECT_EQ(raised, 1);
    // The second main manager's list is not merged into the first one's registry.
    EXPECT_EQ(main->GetManager<Second>(), nullptr);
}

}  // namespace
