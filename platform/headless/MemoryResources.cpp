/*
 * Serves texts out of a map handed over at creation, so a lookup reads no file. Text and byte
 * requests share one exact-match lookup, and a path that is not a key gives an empty optional,
 * which differs from a stored empty string.
 */
#include "platform/headless/MemoryResources.hpp"

namespace platform {
namespace {

class MemoryResources : public ResourceLoader {
public:
    explicit MemoryResources(std::map<std::string, std::string> texts) : texts_(std::move(texts)) {}
    std::optional<std::string> LoadText(const std::string& path) const override {
        auto it = texts_.find(path);
        if (it == texts_.end()) return std::nullopt;
        return it->second;
    }
    std::optional<std::string> LoadBytes(const std::string& path) const override { return LoadText(path); }

private:
    std::map<std::string, std::string> texts_;
};

}  // namespace

std::unique_ptr<ResourceLoader> CreateMemoryResources(std::map<std::string, std::string> texts) {
    return std::make_unique<MemoryResources>(std::move(texts));
}

}  // namespace platform
