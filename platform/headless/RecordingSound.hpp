#pragma once
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/facilities/Facilities.hpp"

namespace platform {

// Records every sound group asked for, muted or not, in order.
class RecordingSound : public SoundPlayer {
public:
    void Play(const std::string& group) override;
    void SetMuted(bool muted) override { muted_ = muted; }
    // Keeps the recipes, so a test can ask which groups have a sound of their own.
    void SetToneRecipes(ToneRecipeBook recipes) override { recipes_ = std::move(recipes); }

    bool Muted() const { return muted_; }
    // Every group asked for, in order.
    const std::vector<std::string>& Played() const { return played_; }
    // The groups asked for while not muted (what a player would have heard).
    const std::vector<std::string>& Heard() const { return heard_; }
    // How often `group` was asked for.
    int Count(const std::string& group) const;
    // The recipes last given.
    const ToneRecipeBook& ToneRecipes() const { return recipes_; }
    void Clear();

private:
    bool muted_ = false;
    std::vector<std::string> played_;
    std::vector<std::string> heard_;
    ToneRecipeBook recipes_;
};

}  // namespace platform
