#pragma once
#include <string>

// Exit codes shared by the commands.
enum ExitCode {
    ExitOk = 0,
    ExitCheckWouldRepair = 1,   // check: Prepare would recover, migrate or create
    ExitCheckWouldBlock = 2,    // check: Prepare would block the game
    ExitDumpUnreadable = 1,     // dump: the file cannot be read
    ExitDumpUndecryptable = 2,  // dump: wrong password or damaged data
    ExitDumpNotJson = 3,        // dump: decrypted, but not JSON
    ExitUsage = 64,
};

int RunDump(const std::string& file, const std::string& password);
int RunCheck(const std::string& folder);
