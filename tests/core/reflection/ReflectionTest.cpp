#include <gtest/gtest.h>

#include <string>

#include "core/CoreTypes.h"
#include "core/reflection/InvokableMethodAttribute.h"
#include "core/reflection/InvokeTarget.h"
#include "core/reflection/ReflectionUtility.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/EngineTypes.h"
#include "engine/registry/TypeRegistry.h"
#include "support/EngineFixture.h"

namespace {

using CorvaneCore::Reflection::ArgumentError;
using CorvaneCore::Reflection::InvalidOperationError;
using CorvaneCore::Reflection::MemberAccessError;
using CorvaneCore::Reflection::MethodKey;
using CorvaneCore::Reflection::ReflectionUtility;
using CorvaneCore::Utility::InvokableMethodAttribute;
using CorvaneCore::Utility::InvokeMethodTarget;

struct Celsius {};
struct Kelvin {};
struct Fahrenheit {};

class ProbeBase : public engine::Behaviour {
public:
    int baseCalls = 0;
    void Rewind() { ++baseCalls; }
};

class Probe : public ProbeBase {
public:
    static int resets;
    int pings = 0;
    int last = 0;
    std::string label = "x";
    void Ping() { ++pings; }
    void Hidden() { ++pings; }
    void Add(int amount) { last += amount; }
    void Throws() { throw std::runtime_error("from the method"); }
    static void Reset() { ++resets; }
};
int Probe::resets = 0;

template <class E>
std::string Message(E&& call) {
    try {
        call();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "(no exception)";
}

class ReflectionTest : public testsupport::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        auto& registry = engine::TypeRegistry::Get();
        engine::RegisterEngineTypes(registry);
        CorvaneCore::RegisterCoreTypes(registry);
        registry.Register<ProbeBase, engine::Behaviour>("ProbeBase")
            .Qualified("Tests.Reflection.ProbeBase", "Tests")
            .Method("Rewind", &ProbeBase::Rewind)
            .Attribute(InvokableMethodAttribute::KIND, "Rewind");
        registry.Register<Probe, ProbeBase>("ReflectionProbe")
            .Qualified("Tests.Reflection.ReflectionProbe", "Tests")
            .Field("label", &Probe::label)
            .Method("Ping", &Probe::Ping)
            .Attribute(InvokableMethodAttribute::KIND, "Play", "Starts it")
            .Method("Hidden", &Probe::Hidden)
            .Method("Add", &Probe::Add)
            .Method("Throws", &Probe::Throws)
            .Attribute(InvokableMethodAttribute::KIND, "Explode")
            .StaticMethod("Reset", &Probe::Reset);
        registry.Register<Celsius>("Celsius").Qualified("Tests.Celsius", "Tests").ConvertsFrom<Fahrenheit>(false);
        registry.Register<Kelvin>("Kelvin").Qualified("Tests.Kelvin", "Tests").ConvertsTo<Celsius>();
        registry.Register<Fahrenheit>("Fahrenheit").Qualified("Tests.Fahrenheit", "Tests");
        engine::GameObject* go = engine::GameObject::Create("Probe");
        probe = go->AddComponent<Probe>();
    }
    Probe* probe = nullptr;
};

TEST_F(ReflectionTest, MethodsAreCalledByNameAndLookedUpOnce) {
    size_t before = ReflectionUtility::CachedDelegateCount();
    ReflectionUtility::InvokeVoid(probe, "Ping");
    size_t afterFirst = ReflectionUtility::CachedDelegateCount();
    ReflectionUtility::InvokeVoid(probe, "Ping");
    EXPECT_EQ(probe->pings, 2);
    EXPECT_LE(afterFirst, before + 1);
    EXPECT_EQ(ReflectionUtility::CachedDelegateCount(), afterFirst);

    ReflectionUtility::InvokeVoid(probe, "Rewind");  // inherited
    EXPECT_EQ(probe->baseCalls, 1);
    ReflectionUtility::Invoke(probe, "Add", engine::MethodArgument::Int(5));
    ReflectionUtility::Invoke(probe, "Add", engine::MethodArgument::Int(2));
    EXPECT_EQ(probe->last, 7);

    int resets = Probe::resets;
    ReflectionUtility::InvokeVoid(engine::TypeRegistry::Get().Find(typeid(Probe)), "Reset");
    ReflectionUtility::InvokeVoid(probe, "Reset");
    EXPECT_EQ(Probe::resets, resets + 2);

    EXPECT_EQ(ReflectionUtility::GetField<std::string>(probe, "label"), "x");
    ReflectionUtility::SetField<std::string>(probe, "label", "y");
    EXPECT_EQ(probe->label, "y");
    EXPECT_THROW(ReflectionUtility::GetField<int>(probe, "label"), std::bad_cast);
}

TEST_F(ReflectionTest, FailuresThrowTheirTexts) {
    EXPECT_EQ(Message([] { ReflectionUtility::InvokeVoid(static_cast<engine::Object*>(nullptr), "Ping"); }),
              "Instance is null. Cannot infer type!");
    EXPECT_EQ(Message([] { ReflectionUtility::InvokeVoid(static_cast<const engine::TypeInfo*>(nullptr), "Reset"); }),
              "Instance is null. Cannot infer type!");
    EXPECT_EQ(Message([&] { ReflectionUtility::InvokeVoid(probe, "Nope"); }),
              "Failed to find member Nope in ReflectionProbe");
    // A field is not something to call, a method with a parameter is not one without, and an instance method
    // cannot be called on the type alone.
    EXPECT_EQ(Message([&] { ReflectionUtility::InvokeVoid(probe, "label"); }),
              "Failed to find member label in ReflectionProbe");
    EXPECT_EQ(Message([&] { ReflectionUtility::InvokeVoid(probe, "Add"); }),
              "Failed to find member Add in ReflectionProbe");
    EXPECT_EQ(Message([] { ReflectionUtility::InvokeVoid(engine::TypeRegistry::Get().Find(typeid(Probe)), "Ping"); }),
              "Failed to find member Ping in ReflectionProbe");
    EXPECT_THROW(ReflectionUtility::Invoke(probe, "Add", engine::MethodArgument::String("5")), MemberAccessError);
    EXPECT_EQ(Message([&] { ReflectionUtility::GetField<int>(probe, "missing"); }),
              "Failed to find member missing in ReflectionProbe");
    EXPECT_EQ(Message([&] { ReflectionUtility::InvokeVoid(probe, "Throws"); }), "from the method");
    EXPECT_EQ(probe->pings, 0);
}

TEST_F(ReflectionTest, TypesResolveByQualifiedName) {
    auto& registry = engine::TypeRegistry::Get();
    const engine::TypeInfo* probeType = registry.Find(typeid(Probe));
    EXPECT_EQ(ReflectionUtility::GetType("Tests.Reflection.ReflectionProbe, Tests"), probeType);
    EXPECT_EQ(ReflectionUtility::GetType("Tests.Reflection.ReflectionProbe,Tests"), probeType);
    // Without a module: the part before the first dot names it.
    EXPECT_EQ(ReflectionUtility::GetType("Tests.Reflection.ReflectionProbe"), probeType);
    EXPECT_EQ(ReflectionUtility::GetType("Tests.Reflection.ReflectionProbe", "Tests"), probeType);
    EXPECT_EQ(ReflectionUtility::GetType("CorvaneCore.Versioning.Version")->name, "Version");
    for (const char* unknown : {"Tests.Reflection.Nope", "tests.reflection.reflectionprobe, tests", "ReflectionProbe",
                                "Tests.Reflection.ReflectionProbe, Other", "", ",", "System.IO.File, mscorlib"})
        EXPECT_EQ(ReflectionUtility::GetType(unknown), nullptr) << unknown;
    EXPECT_EQ(probeType->QualifiedName(), "Tests.Reflection.ReflectionProbe, Tests");
}

TEST_F(ReflectionTest, CastabilityFollowsBasesAndConversionOperators) {
    auto& registry = engine::TypeRegistry::Get();
    const engine::TypeInfo* probe = registry.Find(typeid(Probe));
    const engine::TypeInfo* behaviour = registry.TryFind("Behaviour");
    EXPECT_TRUE(ReflectionUtility::IsCastableTo(probe, behaviour));
    EXPECT_FALSE(ReflectionUtility::IsCastableTo(behaviour, probe));
    const engine::TypeInfo* celsius = registry.TryFind("Celsius");
    const engine::TypeInfo* kelvin = registry.TryFind("Kelvin");
    const engine::TypeInfo* fahrenheit = registry.TryFind("Fahrenheit");
    EXPECT_TRUE(ReflectionUtility::IsCastableTo(fahrenheit, celsius));  // declared by the target
    EXPECT_TRUE(ReflectionUtility::IsCastableTo(kelvin, celsius));      // declared by the source
    EXPECT_FALSE(ReflectionUtility::IsCastableTo(celsius, kelvin));
    EXPECT_FALSE(ReflectionUtility::IsCastableTo(celsius, fahrenheit));
    EXPECT_FALSE(ReflectionUtility::IsCastableTo(nullptr, celsius));
}

TEST_F(ReflectionTest, KeysWithEqualHashesOfDifferentTypesStayApart) {
    MethodKey a("Ping", typeid(Probe), typeid(int));
    MethodKey b("Ping", typeid(ProbeBase), typeid(int));
    b.hashCode = a.hashCode;
    EXPECT_FALSE(a == b);
    EXPECT_TRUE(a == MethodKey("Ping", typeid(Probe), typeid(int)));
    EXPECT_EQ(a.ToString(), "Ping (" + std::to_string(a.hashCode) + ")");
}

TEST_F(ReflectionTest, InvokeTargetsCallPublishedMethodsOnly) {
    InvokeMethodTarget target;
    EXPECT_EQ(target.ToString(), "NULL of NULL");
    EXPECT_EQ(Message([&] { target.Invoke(); }), "Target is not set");
    target.invokable = "Play";
    EXPECT_EQ(Message([&] { target.Invoke(); }), "Target is not set");  // the target is checked first
    target.target = probe;
    target.invokable.clear();
    EXPECT_EQ(Message([&] { target.Invoke(); }), "Invokable is not set");
    EXPECT_THROW(target.Invoke(), InvalidOperationError);

    target.invokable = "Play";
    target.Invoke();
    EXPECT_EQ(probe->pings, 1);
    EXPECT_EQ(target.ToString(), "Play of Probe");
    target.invokable = "Rewind";
    target.Invoke();
    EXPECT_EQ(probe->baseCalls, 1);

    // Names match exactly, and a method that is not published is never called, even under its own name.
    for (const char* name : {"play", "Ping", "Hidden"}) {
        target.invokable = name;
        EXPECT_EQ(Message([&] { target.Invoke(); }), std::string("Failed to find member ") + name + " in ReflectionProbe");
    }
    EXPECT_EQ(probe->pings, 1);
    target.invokable = "Explode";
    EXPECT_EQ(Message([&] { target.Invoke(); }), "from the method");

    target.invokable = "Play";
    engine::Object::DestroyImmediate(probe->GetGameObject());
    EXPECT_EQ(Message([&] { target.Invoke(); }), "Target is not set");
}

TEST_F(ReflectionTest, InvokeTargetsReportTheirProblems) {
    InvokeMethodTarget target;
    EXPECT_EQ(target.ErrorCheck(std::nullopt).value_or(""), "Missing Target\nInvokable must be not empty");
    target.target = probe;
    target.invokable = " ";
    EXPECT_EQ(target.ErrorCheck(std::nullopt).value_or(""), "Invokable must be not empty");
    target.invokable = "Play";
    EXPECT_FALSE(target.ErrorCheck(std::nullopt).has_value());
}

}  // namespace
