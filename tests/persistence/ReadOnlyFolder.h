#pragma once
// Runs `body` while `folder` is read-only for it, in a child process, and
// returns what the body returned (or -1 when the child did not end normally).
// As an ordinary user the folder is made read-only (0555); as root, whom
// permissions do not bind, the child drops to the user "nobody" (65534), owns
// the files but not the folder, so it can read and rewrite files but not add,
// rename or remove entries: a read-only folder either way.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

inline int runWithReadOnlyFolder(const std::string& folder, const std::function<int()>& body) {
    namespace fs = std::filesystem;
    const bool root = ::geteuid() == 0;
    pid_t child = ::fork();
    if (child < 0) return -1;
    if (child == 0) {
        if (root) {
            ::chmod(folder.c_str(), 0755);
            for (const auto& e : fs::directory_iterator(folder)) {
                (void)::lchown(e.path().c_str(), 65534, 65534);
            }
            if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(111);
        } else {
            ::chmod(folder.c_str(), 0555);
        }
        ::_exit(body());
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ::chmod(folder.c_str(), 0700);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
