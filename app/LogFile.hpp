#pragma once
// The run's diagnostic log: every line of platform::LogLine (and anything written straight to
// std::cerr) goes to the terminal and to ball-isle.log in the data folder, which holds the
// lines of the last run only (support asks for it).
#include <fstream>
#include <memory>
#include <streambuf>
#include <string>
#include <string_view>

namespace app {

class LogFile {
public:
    // Starts writing the log to `dataDir`/ball-isle.log (emptied first) besides the terminal.
    // When the file cannot be written, lines go to the terminal only, as before.
    explicit LogFile(const std::string& dataDir);
    // Stops writing the file; lines go to the terminal only again.
    ~LogFile();
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

    // The log's path, or empty when it could not be opened.
    const std::string& Path() const { return path_; }

private:
    void write(std::string_view line);

    std::string path_;
    std::ofstream file_;
    std::unique_ptr<std::streambuf> tee_;
    std::streambuf* original_ = nullptr;
};

}  // namespace app
