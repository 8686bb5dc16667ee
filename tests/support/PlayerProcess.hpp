#pragma once
// Child processes that meet the data folder as a player's game does. When the tests run as
// root, permission bits do not stop root's writes, so the child first hands the folder to the
// unprivileged user "nobody" and becomes that user: a read-only file or folder is then
// read-only to it, as it is to a player. A child may also get a file-size limit, which makes
// every write beyond it fail as on a full disk (for root as well).
#include <grp.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

namespace player_process {

inline constexpr uid_t NobodyId = 65534;

// True when a child can become an ordinary user here: always for a non-root user; for root
// unless the system forbids switching users (a container without that right). Tests whose
// point is a permission bit skip, saying so, when it is false.
inline bool CanBecomePlayer() {
    static const bool can = [] {
        if (geteuid() != 0) return true;
        pid_t child = fork();
        if (child < 0) return false;
        if (child == 0) _exit(setgroups(0, nullptr) == 0 && setgid(NobodyId) == 0 && setuid(NobodyId) == 0 ? 0 : 1);
        int status = 0;
        return waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }();
    return can;
}

// The reason tests give when they skip because CanBecomePlayer() is false.
inline constexpr const char* CannotBecomePlayer =
    "runs as root and cannot switch to an unprivileged user here, and root writes through permission bits";

// True when permission bits stop the writes of a player's process here.
inline bool PermissionsApply() { return geteuid() != 0 || CanBecomePlayer(); }

// In a freshly forked child: becomes an ordinary user owning `folder` (when root and allowed), and caps the
// size of files it writes at `fileSizeLimit` bytes when given. False when that failed.
inline bool BecomePlayer(const std::string& folder, std::optional<size_t> fileSizeLimit) {
    if (geteuid() == 0 && CanBecomePlayer()) {
        std::error_code ignored;
        lchown(folder.c_str(), NobodyId, NobodyId);
        for (auto& entry : std::filesystem::recursive_directory_iterator(folder, ignored))
            lchown(entry.path().c_str(), NobodyId, NobodyId);
        if (setgroups(0, nullptr) != 0 || setgid(NobodyId) != 0 || setuid(NobodyId) != 0) return false;
    }
    if (fileSizeLimit) {
        signal(SIGXFSZ, SIG_IGN);  // a write past the limit then fails with EFBIG instead of killing
        rlimit limit{rlim_t(*fileSizeLimit), rlim_t(*fileSizeLimit)};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return false;
    }
    return true;
}

// Runs `body` in a child that BecomePlayer made, and returns the text it returned; nothing
// when the child could not become a player or did not finish.
inline std::optional<std::string> RunAsPlayer(const std::string& folder, const std::function<std::string()>& body,
                                              std::optional<size_t> fileSizeLimit = std::nullopt) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return std::nullopt;
    pid_t child = fork();
    if (child < 0) return std::nullopt;
    if (child == 0) {
        close(pipeEnds[0]);
        if (!BecomePlayer(folder, fileSizeLimit)) _exit(3);
        std::string text = body();
        size_t sent = 0;
        while (sent < text.size()) {
            ssize_t n = write(pipeEnds[1], text.data() + sent, text.size() - sent);
            if (n <= 0) _exit(4);
            sent += size_t(n);
        }
        _exit(0);  // no gtest or static destructors in the child
    }
    close(pipeEnds[1]);
    std::string text;
    char buffer[4096];
    ssize_t n;
    while ((n = read(pipeEnds[0], buffer, sizeof buffer)) > 0) text.append(buffer, size_t(n));
    close(pipeEnds[0]);
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return text;
}

}  // namespace player_process
