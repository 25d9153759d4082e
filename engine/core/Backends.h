#pragma once

#include <memory>
#include <typeindex>
#include <utility>
#include <vector>

namespace engine {

// The platform backends of one runtime (window, drawing device, GUI renderer, audio voices, video decoders), one
// per interface type, so that each runtime and each test has its own and they die with it. A backend is found by
// the interface it was set under: Set<GuiRenderer>(std::make_unique<GlGuiRenderer>()), Find<GuiRenderer>().
// They are destroyed in the reverse order they were set, so a drawing device set after its window goes first.
class Backends {
public:
    Backends() = default;
    Backends(const Backends&) = delete;
    Backends& operator=(const Backends&) = delete;
    ~Backends() { Clear(); }

    // Replaces the backend for `T` (the old one is destroyed); null removes it.
    template <class T>
    void Set(std::unique_ptr<T> backend) {
        Remove(typeid(T));
        if (!backend) return;
        T* raw = backend.release();
        slots_.push_back({typeid(T), raw, [](void* p) { delete static_cast<T*>(p); }});
    }
    // Null when none is set.
    template <class T>
    T* Find() const {
        for (auto& slot : slots_)
            if (slot.type == typeid(T)) return static_cast<T*>(slot.object);
        return nullptr;
    }
    template <class T>
    void Reset() {
        Remove(typeid(T));
    }
    void Clear() {
        while (!slots_.empty()) {
            Slot slot = slots_.back();
            slots_.pop_back();
            slot.destroy(slot.object);
        }
    }

private:
    struct Slot {
        std::type_index type;
        void* object;
        void (*destroy)(void*);
    };
    void Remove(std::type_index type) {
        for (auto it = slots_.begin(); it != slots_.end(); ++it) {
            if (it->type != type) continue;
            Slot slot = *it;
            slots_.erase(it);
            slot.destroy(slot.object);  // after the erase: a destructor may look backends up
            return;
        }
    }
    std::vector<Slot> slots_;
};

}  // namespace engine
