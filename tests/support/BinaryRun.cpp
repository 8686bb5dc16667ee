#include "tests/support/BinaryRun.hpp"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "tests/support/Files.hpp"
#include "tests/support/PlayerProcess.hpp"

namespace {

// The content folder the binary would read: the run's own BALL_ISLE_CONTENT, else the test's,
// else the build's.
std::string contentFolderOf(const BinaryRunSettings& settings) {
    for (const auto& [name, value] : settings.env)
        if (name == "BALL_ISLE_CONTENT" && value) return *value;
    if (const char* env = std::getenv("BALL_ISLE_CONTENT")) return env;
    return BALL_ISLE_CONTENT_DIR;
}

// A player's process may not reach the build at all: the checkout can lie in a folder only its
// owner may enter (a private temp folder, a home folder of mode 700). So a player runs a copy of
// the binary and of the content it reads, put inside the folder it is given. Returns what went
// wrong, or empty.
std::string copyGameInto(const std::string& folder, const std::string& binary, const std::string& content,
                         std::string& copiedBinary, std::string& copiedContent) {
    namespace fs = std::filesystem;
    const fs::path game = fs::path(folder) / ".game";
    std::error_code error;
    fs::remove_all(game, error);
    fs::create_directories(game, error);
    copiedBinary = (game / fs::path(binary).filename()).string();
    copiedContent = (game / "content").string();
    if (!error) fs::copy_file(binary, copiedBinary, error);
    if (error) return "cannot copy " + binary + " into " + game.string() + ": " + error.message();
    fs::copy(content, copiedContent, fs::copy_options::recursive, error);
    if (error) return "cannot copy the content folder " + content + " into " + game.string() + ": " + error.message();
    return {};
}

}  // namespace

BinaryRun RunBinary(const std::string& binary, const std::vector<std::string>& args, const std::string& scratch,
                    const BinaryRunSettings& settings) {
    std::string outFile = scratch + "/stdout", errFile = scratch + "/stderr";
    std::string path = binary;
    std::vector<std::pair<std::string, std::optional<std::string>>> env = settings.env;
    if (settings.playerFolder) {
        std::string content;
        std::string problem = copyGameInto(*settings.playerFolder, binary, contentFolderOf(settings), path, content);
        if (!problem.empty()) return BinaryRun{-1, {}, "the test could not set the game up for a player: " + problem};
        env.emplace_back("BALL_ISLE_CONTENT", content);
    }
    pid_t child = fork();
    if (child == 0) {
        int out = open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int err = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out < 0 || err < 0) _exit(127);
        dup2(out, 1);
        dup2(err, 2);
        for (const auto& [name, value] : env) {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
        if (settings.playerFolder && !player_process::BecomePlayer(*settings.playerFolder, std::nullopt)) _exit(126);
        std::vector<std::string> copies = args;
        std::vector<char*> argv{path.data()};
        for (auto& a : copies) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(path.c_str(), argv.data());
        // Said on the run's stderr, so a failing test shows why rather than a bare 127.
        std::string why =
            "cannot start " + path + " as user " + std::to_string(getuid()) + ": " + std::strerror(errno) + "\n";
        if (write(2, why.data(), why.size()) < 0) _exit(127);
        _exit(127);
    }
    BinaryRun result;
    int status = 0;
    if (child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    result.out = ReadFileText(outFile);
    result.err = ReadFileText(errFile);
    return result;
}
