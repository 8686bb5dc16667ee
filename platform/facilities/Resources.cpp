/*
 * Turns the game's resource paths into file contents under one root folder. LoadText and LoadBytes
 * share a single route: the path is checked, joined to the root and tried as written, then with
 * each known extension. Nothing is cached, so each load reads the disk again. Separately, a
 * process-wide set remembers which content files have been reported, so that the log names a file
 * once until the records are reset.
 */
#include "platform/facilities/Resources.hpp"

#include <cstdlib>
#include <fstream>
#include <set>
#include <sstream>

#include "platform/facilities/Log.hpp"
#include "platform/frame/ProcessRecords.hpp"

namespace platform {
namespace {

bool isSafeRelativePath(const std::string& path) {
    // The backslash is refused because Windows takes it as a separator, which the split at '/'
    // below would not see.
    if (path.empty() || path[0] == '/' || path.find('\\') != std::string::npos) return false;
    std::stringstream parts(path);
    std::string part;
    while (std::getline(parts, part, '/'))
        if (part.empty() || part == "." || part == "..") return false;
    return true;
}

std::optional<std::string> readFile(const std::string& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream text;
    // An empty file yields an empty string, not nothing: streaming no characters only sets the
    // fail state of `text`.
    text << in.rdbuf();
    return text.str();
}

class FolderResources : public ResourceLoader {
public:
    explicit FolderResources(std::string root) : root_(std::move(root)) {}
    std::optional<std::string> LoadText(const std::string& path) const override { return load(path); }
    std::optional<std::string> LoadBytes(const std::string& path) const override { return load(path); }

private:
    std::optional<std::string> load(const std::string& path) const {
        if (!isSafeRelativePath(path)) return std::nullopt;
        if (auto exact = readFile(root_ + "/" + path)) return exact;
        // The order decides between files of one name: with "a.json" and "a.png" but no plain "a",
        // the path "a" gives the JSON.
        for (const char* ext : {".json", ".txt", ".png", ".wav"})
            if (auto found = readFile(root_ + "/" + path + ext)) return found;
        return std::nullopt;
    }
    std::string root_;
};

std::set<std::string>& reportedContent() {
    static std::set<std::string> files;
    return files;
}

// Beside the state it resets: each test's run reports its own damaged files.
[[maybe_unused]] const bool resetRegisteredContentReports =
    ProcessRecords::RegisterReset("content reports", [] { reportedContent().clear(); });

}  // namespace

std::unique_ptr<ResourceLoader> CreateFolderResources(const std::string& root) {
    return std::make_unique<FolderResources>(root);
}

std::string DefaultContentRoot() {
    // An empty setting names no folder: it would make every resource path absolute.
    if (const char* env = std::getenv("BALL_ISLE_CONTENT"); env && *env) return env;
#ifdef __EMSCRIPTEN__
    return "/content";  // packaged with the page
#else
    return BALL_ISLE_CONTENT_DIR;
#endif
}

std::string MissingContent() { return "missing"; }

std::string DamagedContent(const std::string& detail) { return "damaged (" + detail + ")"; }

void LogContentProblem(const std::string& what, const std::string& file, const std::string& problem,
                       const std::string& instead) {
    // Keyed by the file name alone, so a second report is dropped even when it gives another
    // problem.
    if (!reportedContent().insert(file).second) return;
    LogLine(what + " \"" + file + "\" is " + problem + "; " + instead);
}

}  // namespace platform
