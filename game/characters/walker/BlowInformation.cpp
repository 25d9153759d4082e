#include "game/characters/walker/BlowInformation.h"

#include "game/level/mechanisms/FanBlower.h"

BlowInformation::BlowInformation(FanBlower* fanBlower_, float height) : Height(height), fanBlower(fanBlower_) {}

FanBlower* BlowInformation::GetFanBlower() const { return fanBlower.Get(); }

engine::Vector3 BlowInformation::BlowerEndPosition() const {
    const FanBlower* fan = fanBlower.Get();
    const engine::Vector3 end = fan ? fan->EndPosition : BlowerStartPosition;
    return {end.x, Height, end.z};
}

bool BlowInformation::IsLegal() const {
    const FanBlower* fan = fanBlower.Get();
    return fan && fan->CurrentRange > 0;
}
