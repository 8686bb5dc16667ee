#include <gtest/gtest.h>
#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "platform/sqlite/DataDir.hpp"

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

}  // namespace
