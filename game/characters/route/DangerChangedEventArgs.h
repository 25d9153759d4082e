#pragma once

// Raised by the route preview when the predicted way starts or stops ending in danger. Progress grows from 0 to 1
// as the danger comes closer; leaving danger reports 1.
class DangerChangedEventArgs {
public:
    DangerChangedEventArgs(bool inDanger, float progress) : InDanger(inDanger), Progress(progress) {}
    bool InDanger;
    float Progress;
};
