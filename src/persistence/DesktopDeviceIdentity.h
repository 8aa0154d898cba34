#pragma once
// A stable identifier of this machine: the setting "device.id" when given,
// else the MD5 (32 lowercase hex digits) of the system's machine id, else a
// random identifier kept in the data folder's "device-id" file.
#include "persistence/DeviceIdentity.h"

class DesktopDeviceIdentity : public DeviceIdentity {
public:
    static constexpr const char* OverrideSetting = "device.id";
    static constexpr const char* FallbackFileName = "device-id";

    // With createIfMissing false nothing is ever written (an empty answer instead).
    explicit DesktopDeviceIdentity(bool createIfMissing = true) : createIfMissing_(createIfMissing) {}
    std::string UniqueIdentifier() override;

private:
    bool createIfMissing_;
};
