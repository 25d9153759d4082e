#pragma once

#include <memory>

#include "engine/core/Object.h"

namespace CorvaneCore::Managers {

// Base of the data-asset managers that MainManager copies and initialises once.
class Manager : public engine::Object {
public:
    void Initialize() { InitializeManager(); }
    // The copy MainManager keeps: the asset with its data, as a new object.
    virtual std::unique_ptr<Manager> Clone() const = 0;

protected:
    virtual void InitializeManager() = 0;
};

// Base of a manager's data assets; nothing of its own.
class ManagerData : public engine::Object {
protected:
    ManagerData() = default;
};

}  // namespace CorvaneCore::Managers
