#pragma once
// The device's unique identifier as the platform reports it (the password of
// the earlier version's save file).
#include <string>

class DeviceIdentity {
public:
    virtual ~DeviceIdentity() = default;
    // Empty when the platform has none.
    virtual std::string UniqueIdentifier() = 0;

    // The identity in use: the desktop one unless replaced.
    static DeviceIdentity& Current();
    // nullptr restores the desktop identity. The caller keeps ownership.
    static void SetCurrent(DeviceIdentity* identity);
};
