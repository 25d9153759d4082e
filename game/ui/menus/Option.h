#pragma once

#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/ui/controls/Selectable.h"

// One row of the options menu: a label, an optional sub-label and a list of values of which one is chosen.
class Option : public engine::Behaviour {
public:
    ~Option() override = 0;

    // The selectable that stands for the row in pad and keyboard navigation.
    virtual engine::Selectable* GetSelectable() const = 0;
    virtual int GetSelection() const = 0;
    virtual void SetSelection(int value) = 0;
    virtual void SetAllowedValues(const std::vector<std::string>& values) = 0;
    virtual std::vector<std::string> GetValues() const = 0;
    virtual void SetValues(const std::vector<std::string>& values) = 0;
    virtual std::string GetLabel() const = 0;
    virtual void SetLabel(const std::string& label) = 0;
    virtual std::string GetSubLabel() const = 0;
    virtual void SetSubLabel(const std::string& subLabel) = 0;
};

inline Option::~Option() = default;
