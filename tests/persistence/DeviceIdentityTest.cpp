/*
 * Checks where the desktop device identifier comes from, that a legacy save can be read with it,
 * and which folder the save store picks as its root. The identifier follows the machine id, or a
 * generated value kept in the data folder, unless a setting overrides it. Settings and environment
 * variables are shared by the whole process, so the tests change them through scope objects that
 * put the old values back. The order of those objects matters, as each must be in place before the
 * call that reads it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "SaveStoreFixture.h"
#include "engine/crypto/Md5.h"
#include "persistence/DesktopDeviceIdentity.h"

namespace {

// Returns the first line of the first file that has a non-empty one, without its line break, or an
// empty string if neither does. The test uses it to work out the expected identifier on its own.
std::string machineIdFile() {
    for (const char* p : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
        std::ifstream in(p);
        std::string line;
        if (in && std::getline(in, line) && !line.empty()) return line;
    }
    return "";
}

// Restores an environment variable when it goes out of scope.
class ScopedEnv {
public:
    // A null value removes the variable for the scope. The old value is copied into a string
    // because the pointer from getenv may no longer be valid after setenv.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) ::setenv(name, value, 1);
        else ::unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_) ::setenv(name_, old_->c_str(), 1);
        else ::unsetenv(name_);
    }

private:
    // Only the pointer is kept, so the name must outlive the object; string literals do.
    const char* name_;
    std::optional<std::string> old_;
};

}  // namespace

TEST_F(SaveStoreTest, DesktopIdentityIsStableAndOverridable) {
    DesktopDeviceIdentity desktop;
    std::string first = desktop.UniqueIdentifier();
    ASSERT_EQ(first.size(), 32u);
    EXPECT_EQ(first.find_first_not_of("0123456789abcdef"), std::string::npos);
    EXPECT_EQ(desktop.UniqueIdentifier(), first);
    // A fresh object must agree too, so the identifier does not depend on state held in one
    // instance.
    EXPECT_EQ(DesktopDeviceIdentity().UniqueIdentifier(), first);
    if (std::string m = machineIdFile(); !m.empty()) {
        EXPECT_EQ(first, engine::md5Hex(engine::asBytes(m)));
    } else {
        // No machine id: a generated one kept in the data folder.
        EXPECT_EQ(readBytes(file(DesktopDeviceIdentity::FallbackFileName)), engine::Bytes(first.begin(), first.end()));
    }
    engine::ScopedSetting given(DesktopDeviceIdentity::OverrideSetting, "device-under-test");
    // The override reaches an object that has already answered with another identifier, and it is
    // returned as given, not hashed.
    EXPECT_EQ(desktop.UniqueIdentifier(), "device-under-test");
}

TEST_F(SaveStoreTest, LegacyFileIsReadWithTheDeviceIdentifier) {
    DeviceIdentity::SetCurrent(nullptr);  // the desktop identity, steered by its setting
    engine::ScopedSetting given(DesktopDeviceIdentity::OverrideSetting, "legacy-device");
    engine::SaveDocument legacy;
    legacy.save<int32_t>("CurLevel", 11);
    // Planted under the same identifier the override supplies, and before Prepare, which has to
    // find the file for the load below to give 11.
    plant(LocalSaveStore::LegacyFileName, legacy, "legacy-device");
    ASSERT_TRUE(LocalSaveStore::Prepare());
    EXPECT_EQ(engine::SaveFile::load<int32_t>("CurLevel", 0, LocalSaveStore::Settings()), 11);
}

// Takes the sources away one by one, strongest first. The setting is used as the folder itself,
// with a slash added, while the two fallbacks append their own velmora folder.
TEST(LocalSaveStoreRoot, ResolvedFromSettingThenXdgThenHome) {
    {
        engine::ScopedSetting dir(LocalSaveStore::DataDirSetting, "/some/where");
        EXPECT_EQ(LocalSaveStore::ResolveRoot(), "/some/where/");
    }
    engine::ScopedSetting none(LocalSaveStore::DataDirSetting, "");
    {
        ScopedEnv xdg("XDG_DATA_HOME", "/xdg/data");
        EXPECT_EQ(LocalSaveStore::ResolveRoot(), "/xdg/data/velmora/");
    }
    // Unset explicitly, since a value from the machine running the test would win over HOME.
    ScopedEnv xdg("XDG_DATA_HOME", nullptr);
    ScopedEnv home("HOME", "/home/player");
    EXPECT_EQ(LocalSaveStore::ResolveRoot(), "/home/player/.local/share/velmora/");
}
