#pragma once
// The phone's device identifier (Settings.Secure.ANDROID_ID) through the
// Java bridge; installed where the game runs over the phone's bridge.
#include "persistence/DeviceIdentity.h"

class AndroidDeviceIdentity : public DeviceIdentity {
public:
    std::string UniqueIdentifier() override;
};
