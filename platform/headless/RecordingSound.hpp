#pragma once
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "platform/facilities/Facilities.hpp"

namespace platform {

// Records every sound group asked for, muted or not: how often each one was (always), and the
// order they came in (unless told not to keep it).
class RecordingSound : public SoundPlayer {
public:
    // Whether Played and Heard keep every request in order. A long run (the headless game, the
    // bot) keeps only the counts, so the recorder stays the same size however long it plays.
    enum class Order { Kept, CountsOnly };
    explicit RecordingSound(Order order = Order::Kept) : order_(order) {}

    void Play(const std::string& group) override;
    void SetMuted(bool muted) override { muted_ = muted; }
    // Keeps the recipes, so a test can ask which groups have a sound of their own.
    void SetToneRecipes(ToneRecipeBook recipes) override { recipes_ = std::move(recipes); }

    bool Muted() const { return muted_; }
    // Every group asked for, in order (empty with Order::CountsOnly).
    const std::vector<std::string>& Played() const { return played_; }
    // The groups asked for while not muted (what a player would have heard), in order (empty
    // with Order::CountsOnly).
    const std::vector<std::string>& Heard() const { return heard_; }
    // How often `group` was asked for.
    int Count(const std::string& group) const;
    // How often each group was asked for, and how often while muted, by group name.
    struct Tally {
        int played = 0, muted = 0;
    };
    const std::map<std::string, Tally>& Counts() const { return counts_; }
    // Every request, of every group.
    int Total() const { return total_; }
    // "none", or each group with its count in name order, the muted share in brackets:
    // "Click 12, Coin 3 (1 muted), success 2".
    std::string Summary() const;
    // The recipes last given.
    const ToneRecipeBook& ToneRecipes() const { return recipes_; }
    void Clear();

private:
    Order order_;
    bool muted_ = false;
    std::vector<std::string> played_;
    std::vector<std::string> heard_;
    std::map<std::string, Tally> counts_;
    int total_ = 0;
    ToneRecipeBook recipes_;
};

}  // namespace platform
