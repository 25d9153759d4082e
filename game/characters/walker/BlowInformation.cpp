/*
 * Looks the fan up again on each call by casting the stored component reference, so nothing about
 * its range is cached here.
 */
#include "game/characters/walker/BlowInformation.h"

#include "game/characters/walker/WalkerMechanisms.h"

BlowInformation::BlowInformation(engine::Component* fan_, float height) : Height(height), fan(fan_) {}

const IWalkerFan* BlowInformation::Fan() const { return engine::ComponentCast<IWalkerFan>(fan.Get()); }

engine::Vector3 BlowInformation::BlowerEndPosition() const {
    const IWalkerFan* blower = Fan();
    const engine::Vector3 end = blower ? blower->BlowEnd() : BlowerStartPosition;
    // Only x and z come from the fan; the height stays the record's.
    return {end.x, Height, end.z};
}

bool BlowInformation::IsLegal() const {
    const IWalkerFan* blower = Fan();
    return blower && blower->Blows();
}
