/*
 * Tests calling methods and reaching fields by name, resolving types from qualified names, and
 * checking casts between types. The fixture registers a small family of probe types, and the tests
 * go through ReflectionUtility or InvokeMethodTarget to reach them. Lookups are cached per key,
 * and that cache can outlive a test, so tests compare counts instead of expecting fixed ones.
 * ReflectionUtility finds members by their registered names, while InvokeMethodTarget accepts only
 * the names published through an attribute.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/CoreTypes.h"
#include "core/reflection/InvokableMethodAttribute.h"
#include "core/reflection/InvokeTarget.h"
#include "core/reflection/ReflectionUtility.h"
#include "engine/EngineTypes.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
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

// Empty types that exist only for their conversions: Fahrenheit to Celsius, declared on Celsius,
// and Kelvin to Celsius, declared on Kelvin. DeepKelvin declares none and can only inherit
// Kelvin's.
struct Celsius {};
struct Kelvin {};
struct DeepKelvin : Kelvin {};
struct Fahrenheit {};

// Holds a method that Probe does not declare itself, so calling it on a Probe proves that the
// lookup walks up to the base.
class ProbeBase : public engine::Behaviour {
public:
    int baseCalls = 0;
    void Rewind() { ++baseCalls; }
};

// Ping and Hidden raise the same counter, so a call that should have been refused shows up in
// pings whichever of the two ran.
class Probe : public ProbeBase {
public:
    // Static, so the value carries over between tests; compare it with a count read beforehand,
    // not with a fixed number.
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

// Runs the call and returns the text of what it threw. A call that throws nothing gives a text of
// its own, so the comparison fails readably. Exceptions not derived from std::exception pass
// through.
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
        // An attribute belongs to the method registered just before it in the chain, so the order
        // of these calls matters.
        registry.Register<ProbeBase, engine::Behaviour>("ProbeBase")
            .Qualified("Tests.Reflection.ProbeBase", "Tests")
            .Method("Rewind", &ProbeBase::Rewind)
            .Attribute(InvokableMethodAttribute::KIND, "Rewind");
        // The registered name, not the C++ class name, is what the error texts show. Ping is
        // published as "Play" and Throws as "Explode"; Hidden and Add carry no attribute, so they
        // can be called by name but are not published.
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
        // The two conversions to Celsius are declared from opposite sides, one by the target and
        // one by the source, so a cast check has to look at both types.
        registry.Register<Celsius>("Celsius").Qualified("Tests.Celsius", "Tests").ConvertsFrom<Fahrenheit>(false);
        registry.Register<Kelvin>("Kelvin").Qualified("Tests.Kelvin", "Tests").ConvertsTo<Celsius>();
        registry.Register<Fahrenheit>("Fahrenheit").Qualified("Tests.Fahrenheit", "Tests");
        registry.Register<DeepKelvin, Kelvin>("DeepKelvin").Qualified("Tests.DeepKelvin", "Tests");
        // The object is named "Probe" while its type is registered as "ReflectionProbe", which
        // keeps object names and type names apart in the expected texts.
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
    // At most one more, not exactly one: an earlier test in the same process may already have
    // cached this lookup.
    EXPECT_LE(afterFirst, before + 1);
    EXPECT_EQ(ReflectionUtility::CachedDelegateCount(), afterFirst);

    ReflectionUtility::InvokeVoid(probe, "Rewind");  // inherited
    EXPECT_EQ(probe->baseCalls, 1);
    // The argument carries its own type. The two calls add up: 5 + 2 = 7.
    ReflectionUtility::Invoke(probe, "Add", engine::MethodArgument::Int(5));
    ReflectionUtility::Invoke(probe, "Add", engine::MethodArgument::Int(2));
    EXPECT_EQ(probe->last, 7);

    int resets = Probe::resets;
    // A static method can be called on the type alone or through an instance; each way adds one,
    // hence the 2 below.
    ReflectionUtility::InvokeVoid(engine::TypeRegistry::Get().Find(typeid(Probe)), "Reset");
    ReflectionUtility::InvokeVoid(probe, "Reset");
    EXPECT_EQ(Probe::resets, resets + 2);

    EXPECT_EQ(ReflectionUtility::GetField<std::string>(probe, "label"), "x");
    ReflectionUtility::SetField<std::string>(probe, "label", "y");
    EXPECT_EQ(probe->label, "y");
    // The field exists but holds a string, so the failure is a bad cast and not a missing member.
    EXPECT_THROW(ReflectionUtility::GetField<int>(probe, "label"), std::bad_cast);
}

// Calls with up to four arguments and a result go through callables a module links ahead of time; registered
// methods and fields are reached through the same typed entry points.
TEST_F(ReflectionTest, TypedCallsUseLinkedCallablesMethodsAndFields) {
    using CorvaneCore::Reflection::DelegateFinder;
    using CorvaneCore::Reflection::Empty;
    using CorvaneCore::Reflection::LinkedMethod;
    using CorvaneCore::Reflection::RawDelegate;
    // InvokeInternal takes the type as an argument of its own, where the calls on an instance
    // infer it.
    const engine::TypeInfo* type = engine::TypeRegistry::Get().Find(typeid(Probe));
    // Sum is not registered on Probe, so only this linked callable can answer for it. Empty fills
    // the argument slots that are not used, here the last two of four.
    ReflectionUtility::AddModuleMethod(
        "Tests.Linked",
        LinkedMethod::For<int, int, int, Empty, Empty>(
            "Sum", typeid(Probe), RawDelegate<int, int, int>([](engine::Object* o, int a, int b, Empty, Empty) {
                return static_cast<Probe*>(o)->last + a + b;
            })));
    ReflectionUtility::AddModuleMethod("Tests.Linked",
                                       LinkedMethod::For<std::string, std::string, int, float, bool>(
                                           "Describe", typeid(Probe),
                                           RawDelegate<std::string, std::string, int, float, bool>(
                                               [](engine::Object*, std::string s, int i, float f, bool b) {
                                                   // The float is cut to an int, so 2.5 prints as 2 and
                                                   // the whole result reads "a:4:2:yes".
                                                   return s + ":" + std::to_string(i) + ":" +
                                                          std::to_string(static_cast<int>(f)) + (b ? ":yes" : ":no");
                                               })));
    // Has no attribute. Linking the module still completes with this entry in it; the finder
    // throws only when handed such a method directly, as further down.
    ReflectionUtility::AddModuleMethod("Tests.Linked", LinkedMethod{"Unmarked", std::nullopt, {}, typeid(void)});
    // Comes after the additions: they only file methods under the module's name, and this call
    // makes them available to Invoke.
    ReflectionUtility::CacheCompiledDelegates({"Tests.Linked"});
    EXPECT_TRUE(ReflectionUtility::LoadedAssemblies().count("Tests.Linked"));

    probe->last = 10;
    // The callable reads the instance as well as its arguments: 10 + 1 + 2 = 13.
    EXPECT_EQ(ReflectionUtility::Invoke<int>(probe, "Sum", 1, 2), 13);
    EXPECT_EQ((ReflectionUtility::InvokeInternal<std::string, std::string, int, float, bool>(type, "Describe", probe,
                                                                                             "a", 4, 2.5f, true)),
              "a:4:2:yes");
    // A registered method with one argument and no result, and a field through its getter and setter.
    ReflectionUtility::Invoke(probe, "Add", 5);
    // Continues from the 10 set above, so 10 + 5 = 15.
    EXPECT_EQ(probe->last, 15);
    EXPECT_EQ(ReflectionUtility::GetValue<std::string>(probe, "label"), "x");
    ReflectionUtility::SetValue<std::string>(probe, "label", "z");
    EXPECT_EQ(probe->label, "z");
    // Read after the first get and set have filled the cache, so any growth would come from the
    // repeated get alone.
    size_t cached = ReflectionUtility::CachedDelegateCount();
    EXPECT_EQ(ReflectionUtility::GetValue<std::string>(probe, "label"), "z");
    EXPECT_EQ(ReflectionUtility::CachedDelegateCount(), cached) << "looked up once";

    // Failures: a result no member gives, the wrong signature, a field called, a field of another type, an
    // unmarked method handed to the finder.
    EXPECT_EQ(Message([&] { ReflectionUtility::Invoke<int>(probe, "Sum", 1); }), "Failed to find member Sum in "
                                                                                 "ReflectionProbe");
    // Ping exists but returns nothing, so asking it for an int also counts as not found.
    EXPECT_EQ(Message([&] { ReflectionUtility::Invoke<int>(probe, "Ping"); }), "Failed to find member Ping in "
                                                                               "ReflectionProbe");
    // Here the name is found, as a field, and fails on its type; InvokeVoid on the same name
    // reports a missing member instead.
    EXPECT_THROW(ReflectionUtility::Invoke(probe, "label"), std::bad_cast);
    EXPECT_THROW(ReflectionUtility::GetValue<int>(probe, "label"), std::bad_cast);
    EXPECT_EQ(Message([] {
                  DelegateFinder::GetDelegate(LinkedMethod{"Unmarked", std::nullopt, {}, typeid(void)});
              }),
              "The MethodInfo does not have the expected Attribute");

    // Linking again replaces what was cached under the key.
    ReflectionUtility::AddModuleMethod(
        "Tests.Relinked",
        LinkedMethod::For<int, int, int, Empty, Empty>(
            "Sum", typeid(Probe),
            RawDelegate<int, int, int>([](engine::Object*, int a, int b, Empty, Empty) { return a * b; })));
    // Same name, type and signature as the first Sum, so it lands on the same key. The new
    // callable gives 3 * 4 = 12, where the old one would give 15 + 3 + 4 = 22.
    ReflectionUtility::CacheCompiledDelegates({"Tests.Relinked"});
    EXPECT_EQ(ReflectionUtility::Invoke<int>(probe, "Sum", 3, 4), 12);
}

TEST_F(ReflectionTest, FailuresThrowTheirTexts) {
    // The casts here and in the next check choose between the instance and the type overload; a
    // bare nullptr would not say which is meant. Both fail with the same text.
    EXPECT_EQ(Message([] { ReflectionUtility::InvokeVoid(static_cast<engine::Object*>(nullptr), "Ping"); }), "Instance "
                                                                                                             "is null. "
                                                                                                             "Cannot "
                                                                                                             "infer "
                                                                                                             "type!");
    EXPECT_EQ(Message([] { ReflectionUtility::InvokeVoid(static_cast<const engine::TypeInfo*>(nullptr), "Reset"); }),
              "Instance is null. Cannot infer type!");
    EXPECT_EQ(Message([&] { ReflectionUtility::InvokeVoid(probe, "Nope"); }), "Failed to find member Nope in "
                                                                              "ReflectionProbe");
    // A field is not something to call, a method with a parameter is not one without, and an instance method
    // cannot be called on the type alone.
    EXPECT_EQ(Message([&] { ReflectionUtility::InvokeVoid(probe, "label"); }), "Failed to find member label in "
                                                                               "ReflectionProbe");
    EXPECT_EQ(Message([&] { ReflectionUtility::InvokeVoid(probe, "Add"); }), "Failed to find member Add in "
                                                                             "ReflectionProbe");
    // The type alone gives no object to run on, so an instance method counts as not found.
    EXPECT_EQ(Message([] { ReflectionUtility::InvokeVoid(engine::TypeRegistry::Get().Find(typeid(Probe)), "Ping"); }),
              "Failed to find member Ping in ReflectionProbe");
    // With an explicit argument list, a string for an int parameter is a MemberAccessError; it is
    // not converted to 5.
    EXPECT_THROW(ReflectionUtility::Invoke(probe, "Add", engine::MethodArgument::String("5")), MemberAccessError);
    EXPECT_EQ(Message([&] { ReflectionUtility::GetField<int>(probe, "missing"); }), "Failed to find member missing in "
                                                                                    "ReflectionProbe");
    // An exception thrown inside the called method arrives as it was, with no wrapper around its
    // text.
    EXPECT_EQ(Message([&] { ReflectionUtility::InvokeVoid(probe, "Throws"); }), "from the method");
    // No failed call above had the side effect of running Ping or Hidden.
    EXPECT_EQ(probe->pings, 0);
}

TEST_F(ReflectionTest, TypesResolveByQualifiedName) {
    auto& registry = engine::TypeRegistry::Get();
    const engine::TypeInfo* probeType = registry.Find(typeid(Probe));
    // The space after the comma is optional: this form and the next give the same type.
    EXPECT_EQ(ReflectionUtility::GetType("Tests.Reflection.ReflectionProbe, Tests"), probeType);
    EXPECT_EQ(ReflectionUtility::GetType("Tests.Reflection.ReflectionProbe,Tests"), probeType);
    // Without a module: the part before the first dot names it.
    EXPECT_EQ(ReflectionUtility::GetType("Tests.Reflection.ReflectionProbe"), probeType);
    EXPECT_EQ(ReflectionUtility::GetType("Tests.Reflection.ReflectionProbe", "Tests"), probeType);
    // A type from the core registration, found without naming its module: the part before the
    // first dot, CorvaneCore, supplies it.
    EXPECT_EQ(ReflectionUtility::GetType("CorvaneCore.Versioning.Version")->name, "Version");
    // Each entry misses in its own way: an unknown type, wrong case, a short name without its
    // namespace, the wrong module, empty text, a lone comma, and a type that is not registered.
    // The answer is null, not an exception.
    for (const char* unknown : {"Tests.Reflection.Nope", "tests.reflection.reflectionprobe, tests", "ReflectionProbe",
                                "Tests.Reflection.ReflectionProbe, Other", "", ",", "System.IO.File, mscorlib"})
        EXPECT_EQ(ReflectionUtility::GetType(unknown), nullptr) << unknown;
    EXPECT_EQ(probeType->QualifiedName(), "Tests.Reflection.ReflectionProbe, Tests");
}

TEST_F(ReflectionTest, CastabilityFollowsBasesAndConversionOperators) {
    auto& registry = engine::TypeRegistry::Get();
    const engine::TypeInfo* probe = registry.Find(typeid(Probe));
    const engine::TypeInfo* behaviour = registry.TryFind("Behaviour");
    // Through base classes the cast goes one way only: Probe to Behaviour, not back.
    EXPECT_TRUE(ReflectionUtility::IsCastableTo(probe, behaviour));
    EXPECT_FALSE(ReflectionUtility::IsCastableTo(behaviour, probe));
    const engine::TypeInfo* celsius = registry.TryFind("Celsius");
    const engine::TypeInfo* kelvin = registry.TryFind("Kelvin");
    const engine::TypeInfo* fahrenheit = registry.TryFind("Fahrenheit");
    EXPECT_TRUE(ReflectionUtility::IsCastableTo(fahrenheit, celsius));  // declared by the target
    EXPECT_TRUE(ReflectionUtility::IsCastableTo(kelvin, celsius));      // declared by the source
    // A conversion does not imply its reverse: Celsius is the result of both declared ones and the
    // source of neither.
    EXPECT_FALSE(ReflectionUtility::IsCastableTo(celsius, kelvin));
    EXPECT_FALSE(ReflectionUtility::IsCastableTo(celsius, fahrenheit));
    // A null source type is a plain no, not a failure.
    EXPECT_FALSE(ReflectionUtility::IsCastableTo(nullptr, celsius));

    // The operator search on its own: declared only, or inherited too.
    const engine::TypeInfo* deep = registry.TryFind("DeepKelvin");
    // Two callbacks for the operator search: result looks up the type a conversion leads to, and
    // is builds one that ignores the conversion and gives a fixed type, here Celsius.
    auto result = [&](const engine::ConversionInfo& c) { return registry.Find(c.to); };
    auto is = [](const engine::TypeInfo* t) { return [t](const engine::ConversionInfo&) { return t; }; };
    struct Case {
        const engine::TypeInfo* type;
        bool lookInBase;
        bool defined;
    };
    // Kelvin declares the conversion itself. DeepKelvin has it only when bases are searched.
    // Fahrenheit has none even then, because its conversion is declared on Celsius and this search
    // does not look there.
    const Case cases[] = {{kelvin, false, true}, {deep, false, false}, {deep, true, true}, {fahrenheit, true, false}};
    for (const Case& c : cases)
        EXPECT_EQ(ReflectionUtility::IsCastDefined(c.type, is(celsius), result, c.lookInBase), c.defined)
            << c.type->name << (c.lookInBase ? " with its bases" : "");
    EXPECT_TRUE(ReflectionUtility::IsCastableTo(deep, celsius)) << "an inherited operator counts";
}

TEST_F(ReflectionTest, KeysWithEqualHashesOfDifferentTypesStayApart) {
    MethodKey a("Ping", typeid(Probe), typeid(int));
    MethodKey b("Ping", typeid(ProbeBase), typeid(int));
    // Forces a hash collision, which real names would rarely give. Equality must still compare the
    // types, or a cache hit could return another type's method.
    b.hashCode = a.hashCode;
    EXPECT_FALSE(a == b);
    // Keys built separately from equal parts are equal, which is what lets a later call find the
    // cached entry.
    EXPECT_TRUE(a == MethodKey("Ping", typeid(Probe), typeid(int)));
    EXPECT_EQ(a.ToString(), "Ping (" + std::to_string(a.hashCode) + ")");
}

TEST_F(ReflectionTest, InvokeTargetsCallPublishedMethodsOnly) {
    InvokeMethodTarget target;
    // An unset target and an unset method name both print as NULL, so printing needs no check
    // first.
    EXPECT_EQ(target.ToString(), "NULL of NULL");
    EXPECT_EQ(Message([&] { target.Invoke(); }), "Target is not set");
    target.invokable = "Play";
    EXPECT_EQ(Message([&] { target.Invoke(); }), "Target is not set");  // the target is checked first
    target.target = probe;
    target.invokable.clear();
    EXPECT_EQ(Message([&] { target.Invoke(); }), "Invokable is not set");
    EXPECT_THROW(target.Invoke(), InvalidOperationError);

    target.invokable = "Play";
    // "Play" is the published name; the method that runs is Ping, which the counter shows.
    target.Invoke();
    EXPECT_EQ(probe->pings, 1);
    // Shows the object's name, not the registered type name seen in the errors.
    EXPECT_EQ(target.ToString(), "Play of Probe");
    // Published on the base class and still found through the derived instance.
    target.invokable = "Rewind";
    target.Invoke();
    EXPECT_EQ(probe->baseCalls, 1);

    // Names match exactly, and a method that is not published is never called, even under its own name.
    for (const char* name : {"play", "Ping", "Hidden"}) {
        // The first name has the wrong case, the second is the method's own name instead of its
        // published one, and the third was not published at all.
        target.invokable = name;
        EXPECT_EQ(Message([&] { target.Invoke(); }),
                  std::string("Failed to find member ") + name + " in ReflectionProbe");
    }
    // Still 1 from the single "Play" call, so the refused names ran nothing.
    EXPECT_EQ(probe->pings, 1);
    target.invokable = "Explode";
    EXPECT_EQ(Message([&] { target.Invoke(); }), "from the method");

    target.invokable = "Play";
    // Destroys at once, with no frame needed. The target then reads as unset and gives the same
    // text as one that was never assigned. The probe pointer dangles from here on.
    engine::Object::DestroyImmediate(probe->GetGameObject());
    EXPECT_EQ(Message([&] { target.Invoke(); }), "Target is not set");
}

TEST_F(ReflectionTest, InvokeTargetsReportTheirProblems) {
    InvokeMethodTarget target;
    // Problems are gathered and joined by a line break, the target first, where Invoke stops at
    // the first one.
    EXPECT_EQ(target.ErrorCheck(std::nullopt).value_or(""), "Missing Target\nInvokable must be not empty");
    target.target = probe;
    // A name made only of blanks counts as empty.
    target.invokable = " ";
    EXPECT_EQ(target.ErrorCheck(std::nullopt).value_or(""), "Invokable must be not empty");
    target.invokable = "Play";
    // No value means no problem was found.
    EXPECT_FALSE(target.ErrorCheck(std::nullopt).has_value());
}

}  // namespace
