#include "platform/sqlite/DataDir.hpp"

#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace platform {
namespace {

std::string withSlash(std::string folder) {
    if (!folder.empty() && folder.back() != '/') folder += '/';
    return folder;
}

std::string homeFolder() {
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') return home;
    // No usable $HOME (a service account, a stripped environment): ask the password database.
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? size_t(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir &&
        found->pw_dir[0] == '/')
        return found->pw_dir;
    return {};
}

}  // namespace

std::string DefaultDataDir() {
    // Relative XDG_DATA_HOME values are invalid and must be ignored.
    const char* xdg = std::getenv("XDG_DATA_HOME");
    if (xdg && xdg[0] == '/') return withSlash(xdg) + "ball-isle/";
    std::string home = homeFolder();
    if (home.empty()) return {};
    return withSlash(home) + ".local/share/ball-isle/";
}

DataDirLock::DataDirLock(const std::string& dataDir) {
    std::string path = withSlash(dataDir) + DataDirLockFileName;
    int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    // A folder that cannot be written may still hold a lock file from an earlier run, and
    // flock needs no write access.
    if (fd < 0) fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        problem_ = "cannot open " + path + ": " + std::strerror(errno);
        return;
    }
    int rc;
    do rc = flock(fd, LOCK_EX | LOCK_NB);
    while (rc != 0 && errno == EINTR);
    if (rc == 0) {
        fd_ = fd;
        return;
    }
    if (errno == EWOULDBLOCK)
        inUse_ = true;
    else
        problem_ = "cannot lock " + path + ": " + std::strerror(errno);
    close(fd);
}

DataDirLock::~DataDirLock() {
    if (fd_ >= 0) close(fd_);  // closing the only descriptor releases the flock
}

}  // namespace platform
