/*
 * Enters the scene tests' record and component types into the shared TypeRegistry, giving each a
 * type name, its base and the members reachable by string. The engine's types go in first, ahead
 * of the records and components that name engine bases. Text that refers to these types must spell
 * the registered string, which can differ from the C++ name, as with TestDataRecord for
 * DataRecord.
 */
#include "SceneTestTypes.h"

#include "engine/registry/TypeBuilder.h"

namespace scenetest {

void RegisterTestTypes() {
    auto& r = TypeRegistry::Get();
    RegisterEngineTypes(r);
    // The names and numbers repeat the Mode enum by hand, so a change there must be made here too.
    // Auto is 5, so a value is not its position in the list.
    r.Enum<Mode>("TestMode", {{"Off", 0}, {"On", 1}, {"Auto", 5}});
    r.Register<Inner>("TestInner")
        .Field("count", &Inner::count)
        .Field("label", &Inner::label)
        .Field("target", &Inner::target);
    r.Register<DataRecord, ScriptableAsset>("TestDataRecord")
        .Field("level", &DataRecord::level)
        .Field("title", &DataRecord::title)
        .Field("next", &DataRecord::next);
    // pings, lastValue, lastLabel and lastTarget are not registered: they only record what the
    // four methods at the end of this chain were called with.
    r.Register<Probe, Behaviour>("Probe")
        .Field("flag", &Probe::flag)
        .Field("count", &Probe::count)
        .Field("speed", &Probe::speed)
        .Field("precise", &Probe::precise)
        .Field("label", &Probe::label)
        .Field("mode", &Probe::mode)
        .Field("v2", &Probe::v2)
        .Field("v3", &Probe::v3)
        .Field("v4", &Probe::v4)
        .Field("rotation", &Probe::rotation)
        .Field("tint", &Probe::tint)
        .Field("area", &Probe::area)
        .Field("box", &Probe::box)
        .Field("numbers", &Probe::numbers)
        .Field("inners", &Probe::inners)
        .Field("inner", &Probe::inner)
        .Field("other", &Probe::other)
        .Field("otherTransform", &Probe::otherTransform)
        .Field("otherProbe", &Probe::otherProbe)
        .Field("prefab", &Probe::prefab)
        .Field("data", &Probe::data)
        .Field("text", &Probe::text)
        .Field("targets", &Probe::targets)
        .Field("onFire", &Probe::onFire)
        .Field("onValue", &Probe::onValue)
        .Method("Ping", &Probe::Ping)
        .Method("SetValue", &Probe::SetValue)
        .Method("SetLabel", &Probe::SetLabel)
        .Method("SetTarget", &Probe::SetTarget);
    r.Register<SelfDeactivator, Behaviour>("SelfDeactivator");
    r.Register<Plain, Behaviour>("Plain");
    r.Register<Signal, Behaviour>("Signal").Field("strength", &Signal::strength);
    r.Register<Listener, Behaviour>("Listener").Field("signal", &Listener::signal).Field("signals", &Listener::signals);
}

}  // namespace scenetest
