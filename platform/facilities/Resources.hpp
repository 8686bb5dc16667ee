#pragma once
#include <memory>
#include <optional>
#include <string>

namespace platform {

// Resource texts and pictures by the game's path ("Zoo/ZooLvData", "Locales/en"): the path
// names a file under the content folder, with or without its extension.
class ResourceLoader {
public:
    virtual ~ResourceLoader() = default;
    // The text of the resource, or nothing when there is no such resource.
    virtual std::optional<std::string> LoadText(const std::string& path) const = 0;
    // The raw bytes of a picture or sound resource, or nothing.
    virtual std::optional<std::string> LoadBytes(const std::string& path) const = 0;
};

// Reads files under `root`; a path without extension tries ".json", ".txt", ".png", ".wav".
// Paths that climb out of the root ("..", absolute) are refused.
std::unique_ptr<ResourceLoader> CreateFolderResources(const std::string& root);
// The content folder of this build: $BALL_ISLE_CONTENT when set and not empty, else the one the
// build names.
std::string DefaultContentRoot();

// What is wrong with a content file, in the words a report puts after "is": "missing", or
// "damaged (<detail>)".
std::string MissingContent();
std::string DamagedContent(const std::string& detail);

// Tells the log once per process that the content file `file` (its name under the content
// folder with its extension, "Locales/ru.json") cannot be used, as
//   <what> "<file>" is <problem>; <instead>
// (`what` the kind of file, "translation file"; `problem` from MissingContent or DamagedContent;
// `instead` what the game does without it). Later reports of the same file are dropped, so a
// picture every page reads is named once; the reports start afresh with the process records.
void LogContentProblem(const std::string& what, const std::string& file, const std::string& problem,
                       const std::string& instead);

}  // namespace platform
