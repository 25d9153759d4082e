#pragma once

#include <string>

#include "SceneComponentsTest.h"
#include "core/events/SafeAction.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/physics/BoxCollider.h"

namespace forwardertest {

using CorvaneCore::Utility::SafeAction;
using engine::GameObject;
using engine::Vector3;

inline std::string NameOf(const engine::Object* o) { return o ? o->name : std::string("none"); }
inline std::string NameOf(const engine::Component* c) {
    return c && c->GetGameObject() ? c->GetGameObject()->name : "none";
}

// Frames of one physics step each. The forwarders' tests share it across files, each file including only the
// forwarders it tests.
class ForwarderTest : public sctest::SceneComponentsTest {
protected:
    ForwarderTest() { frameSeconds = 0.02; }

    static GameObject* Box(const std::string& name, const Vector3& at, const Vector3& size, bool trigger = false) {
        GameObject* o = GameObject::Create(name);
        o->GetTransform()->SetPosition(at);
        auto* box = o->AddComponent<engine::BoxCollider>();
        box->SetSize(size);
        box->SetIsTrigger(trigger);
        return o;
    }
    // A handler that writes "<what> <first argument's object> <further arguments>".
    template <class F, class... Args>
    typename SafeAction<Args...>::Handler Note(const std::string& what, F describe) {
        return SafeAction<Args...>::Handler::Callable(
            [this, what, describe](Args... args) { heard.push_back(what + " " + describe(args...)); });
    }
    Lines Take() {
        Lines out;
        out.swap(heard);
        return out;
    }
    // Leaves out the stays, counted in `stays`.
    Lines Changes() {
        Lines out;
        for (const std::string& line : Take()) {
            if (line.find("stay") != std::string::npos) {
                ++stays;
                continue;
            }
            out.push_back(line);
        }
        return out;
    }
    Lines heard;
    int stays = 0;
};

}  // namespace forwardertest
