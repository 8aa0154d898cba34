// velmora-save: inspect save files for support and debugging. Never writes.
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "Commands.h"
#include "engine/base/Log.h"
#include "engine/base/Settings.h"
#include "persistence/DesktopDeviceIdentity.h"
#include "persistence/LocalSaveStore.h"

namespace {

int usage() {
    std::cerr << "usage: velmora-save dump FILE [--password P]\n"
                 "       velmora-save check DIR [--password P] [--device-id ID]\n"
                 "dump prints the decrypted JSON content of FILE (default password: the game's).\n"
                 "check says what the game's start would do with the save files in DIR; it changes nothing.\n"
                 "Exit codes: dump 0 ok, 1 unreadable, 2 cannot decrypt, 3 not JSON;\n"
                 "            check 0 usable, 1 would be repaired or created, 2 would block; 64 usage.\n";
    return ExitUsage;
}

}  // namespace

int main(int argc, char** argv) {
    // The program name is dropped, so args[0] is the command and args[1] its file or folder;
    // options start at index 2.
    std::vector<std::string> args(argv + 1, argv + argc);
    if (args.size() < 2) return usage();
    const std::string command = args[0];
    const std::string target = args[1];
    // Options go into the process-wide settings because RunCheck receives only the folder, so they
    // must be set before a command runs.
    auto& settings = engine::Settings::global();
    for (size_t i = 2; i < args.size(); ++i) {
        // An option in last place has no value and falls through to the unknown-argument branch:
        // with "dump f --password", i is 2 and the size 3, so 3 < 3 fails. The ++i below consumes
        // the value, so it isn't parsed as an option.
        if (args[i] == "--password" && i + 1 < args.size()) {
            settings.set(LocalSaveStore::PasswordSetting, args[++i]);
        } else if (args[i] == "--device-id" && i + 1 < args.size() && command == "check") {
            // With dump, this option is rejected as unknown. A repeated option overwrites the
            // earlier value.
            settings.set(DesktopDeviceIdentity::OverrideSetting, args[++i]);
        } else {
            std::cerr << "velmora-save: unknown argument " << args[i] << "\n";
            return usage();
        }
    }
    engine::Log::setConsoleEnabled(false);
    if (command == "dump")
        return RunDump(target, settings.getString(LocalSaveStore::PasswordSetting, LocalSaveStore::DefaultPassword));
    if (command == "check") return RunCheck(target);
    // An unknown command gets here only after its options parsed without error.
    return usage();
}
