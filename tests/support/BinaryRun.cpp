/*
 * Forks a child that points its stdout and stderr at files, applies the environment and user
 * settings, then becomes the program through execv. The parent waits for it to end and only then
 * reads the files back.
 */
#include "tests/support/BinaryRun.hpp"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "tests/support/Files.hpp"
#include "tests/support/PlayerProcess.hpp"

BinaryRun RunBinary(const std::string& binary, const std::vector<std::string>& args, const std::string& scratch,
                    const BinaryRunSettings& settings) {
    std::string outFile = scratch + "/stdout", errFile = scratch + "/stderr";
    pid_t child = fork();
    if (child == 0) {
        int out = open(outFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        int err = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out < 0 || err < 0) _exit(127);
        dup2(out, 1);
        dup2(err, 2);
        for (const auto& [name, value] : settings.env) {
            if (value)
                setenv(name.c_str(), value->c_str(), 1);
            else
                unsetenv(name.c_str());
        }
        // Follows the opens because the new user may lack rights in the scratch folder, while
        // descriptors already open keep working. Exit code 126 marks this failure, 127 a failed
        // open or exec.
        if (settings.playerFolder && !player_process::BecomePlayer(*settings.playerFolder, std::nullopt)) _exit(126);
        std::vector<std::string> copies = args;
        std::string path = binary;
        std::vector<char*> argv{path.data()};
        for (auto& a : copies) argv.push_back(a.data());
        argv.push_back(nullptr);
        execv(path.c_str(), argv.data());
        _exit(127);
    }
    BinaryRun result;
    int status = 0;
    // A failed fork or a death by signal leaves exitCode at -1.
    if (child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status)) result.exitCode = WEXITSTATUS(status);
    result.out = ReadFileText(outFile);
    result.err = ReadFileText(errFile);
    return result;
}
