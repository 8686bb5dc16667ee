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
// The content folder of this build: $BALL_ISLE_CONTENT when set, else the one the build names.
std::string DefaultContentRoot();

}  // namespace platform
