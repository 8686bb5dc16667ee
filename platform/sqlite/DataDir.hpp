#pragma once
// Where the player's data lives on the desktop: progress.db, analytics.jsonl and logs, and the
// lock that keeps one game at a time writing there.
#include <string>

namespace platform {

// The default data folder: $XDG_DATA_HOME/ball-isle/ when XDG_DATA_HOME is an absolute path,
// else ~/.local/share/ball-isle/ (home from $HOME, else the password database). Ends in '/'.
// Empty when no home folder can be found. The `--data-dir` flag overrides it.
std::string DefaultDataDir();

// The name of the lock file inside the data folder.
inline constexpr const char* DataDirLockFileName = "ball-isle.lock";

// The claim of one running game on a data folder: an advisory lock (flock) on
// `dataDir`/ball-isle.lock, held while the object lives. The operating system drops it when
// the process ends in any way, a crash included, so a stale lock file never blocks a start.
class DataDirLock {
public:
    // Tries once to take the lock, never waits. Creates the lock file when missing.
    explicit DataDirLock(const std::string& dataDir);
    // Releases the lock (the file stays: removing it could let two games lock two files).
    ~DataDirLock();
    DataDirLock(const DataDirLock&) = delete;
    DataDirLock& operator=(const DataDirLock&) = delete;

    // True when this object holds the lock.
    bool Held() const { return fd_ >= 0; }
    // True when another process (or another lock object) holds it: the folder is in use.
    bool InUse() const { return inUse_; }
    // Why the lock could not be taken when the folder is not in use (a folder that cannot be
    // written, for one); empty when Held() or InUse().
    const std::string& Problem() const { return problem_; }

private:
    int fd_ = -1;
    bool inUse_ = false;
    std::string problem_;
};

}  // namespace platform
