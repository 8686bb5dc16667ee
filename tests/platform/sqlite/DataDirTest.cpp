#include <gtest/gtest.h>
#include <pwd.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "platform/sqlite/DataDir.hpp"
#include "tests/support/PlayerProcess.hpp"
#include "tests/support/TempFolder.hpp"

namespace {

// Sets or clears an environment variable for one scope.
class ScopedEnv {
public:
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        if (value) setenv(name, value->c_str(), 1); else unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_) setenv(name_, old_->c_str(), 1); else unsetenv(name_);
    }

private:
    const char* name_;
    std::optional<std::string> old_;
};

TEST(DataDirTest, FollowsXdgDataHomeThenHome) {
    const char* passwdHome = getpwuid(getuid()) ? getpwuid(getuid())->pw_dir : "";
    struct Case { std::optional<std::string> xdg, home; std::string expected; };
    const Case cases[] = {
        {"/x/data", "/home/p", "/x/data/ball-isle/"},
        {"/x/data/", "/home/p", "/x/data/ball-isle/"},
        {std::nullopt, "/home/p", "/home/p/.local/share/ball-isle/"},
        {"", "/home/p/", "/home/p/.local/share/ball-isle/"},
        {"relative/data", "/home/p", "/home/p/.local/share/ball-isle/"},  // relative XDG values are ignored
        {std::nullopt, std::nullopt, std::string(passwdHome) + (std::string(passwdHome).back() == '/' ? "" : "/") +
                                         ".local/share/ball-isle/"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.xdg.value_or("(unset)") + " / " + c.home.value_or("(unset)"));
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(platform::DefaultDataDir(), c.expected);
    }
}

// One game at a time holds a data folder; the lock goes with the holder, whether it ends
// properly or is killed.
TEST(DataDirLockTest, OneHolderAtATimeAndAKilledHolderLetsGo) {
    TempFolder folder;
    {
        platform::DataDirLock first(folder.path());
        ASSERT_TRUE(first.Held()) << first.Problem();
        platform::DataDirLock second(folder.path());  // a second open of the file conflicts as well
        EXPECT_FALSE(second.Held());
        EXPECT_TRUE(second.InUse());
        EXPECT_EQ(second.Problem(), "");
    }
    EXPECT_TRUE(platform::DataDirLock(folder.path()).Held());

    int ready[2];
    ASSERT_EQ(pipe(ready), 0);
    pid_t holder = fork();
    ASSERT_GE(holder, 0);
    if (holder == 0) {
        platform::DataDirLock lock(folder.path());
        char held = lock.Held() ? 'y' : 'n';
        if (write(ready[1], &held, 1) != 1) _exit(2);
        pause();
        _exit(0);
    }
    char held = 0;
    ASSERT_EQ(read(ready[0], &held, 1), 1);
    EXPECT_EQ(held, 'y');
    EXPECT_TRUE(platform::DataDirLock(folder.path()).InUse());
    kill(holder, SIGKILL);  // a crash: no destructor runs
    waitpid(holder, nullptr, 0);
    close(ready[0]);
    close(ready[1]);
    EXPECT_TRUE(platform::DataDirLock(folder.path()).Held());
    EXPECT_TRUE(std::filesystem::exists(folder.path() + "/ball-isle.lock"));
}

// A folder that cannot be written still locks when an earlier run left the file, and says
// why it cannot when none did (it is then not taken for a folder in use).
TEST(DataDirLockTest, FolderThatCannotBeWritten) {
    if (!player_process::CanBecomePlayer()) GTEST_SKIP() << player_process::CannotBecomePlayer;
    for (bool lockFileLeft : {true, false}) {
        SCOPED_TRACE(lockFileLeft ? "lock file left by an earlier run" : "no lock file");
        TempFolder folder;
        if (lockFileLeft) std::ofstream(folder.path() + "/ball-isle.lock");
        chmod(folder.path().c_str(), 0555);
        auto seen = player_process::RunAsPlayer(folder.path(), [&] {
            platform::DataDirLock lock(folder.path());
            return std::string(lock.Held() ? "held" : lock.InUse() ? "in use" : "not taken: " + lock.Problem());
        });
        chmod(folder.path().c_str(), 0755);
        ASSERT_TRUE(seen.has_value());
        if (lockFileLeft)
            EXPECT_EQ(*seen, "held");
        else
            EXPECT_EQ(seen->rfind("not taken: cannot open " + folder.path() + "/ball-isle.lock", 0), 0u) << *seen;
    }
}

}  // namespace
