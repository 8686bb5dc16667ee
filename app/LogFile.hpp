#pragma once
// The run's diagnostic log: every line written to std::cerr also goes to ball-isle.log in the
// data folder, which holds the lines of the last run only (support asks for it).
#include <fstream>
#include <memory>
#include <streambuf>
#include <string>

namespace app {

class LogFile {
public:
    // Starts copying std::cerr into `dataDir`/ball-isle.log (emptied first). When the file
    // cannot be written, std::cerr is left as it was.
    explicit LogFile(const std::string& dataDir);
    // Stops copying; std::cerr writes only to the terminal again.
    ~LogFile();
    LogFile(const LogFile&) = delete;
    LogFile& operator=(const LogFile&) = delete;

    // The log's path, or empty when it could not be opened.
    const std::string& Path() const { return path_; }

private:
    std::string path_;
    std::ofstream file_;
    std::unique_ptr<std::streambuf> tee_;
    std::streambuf* original_ = nullptr;
};

}  // namespace app
