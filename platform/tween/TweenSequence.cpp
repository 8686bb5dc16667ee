#include "platform/tween/TweenSequence.hpp"

#include <algorithm>
#include <vector>

#include "platform/tween/TweenCore.hpp"

namespace platform {

namespace {

using detail::TweenCore;

struct SequenceCore final : TweenCore {
    struct Item {
        std::shared_ptr<TweenCore> tween;  // null for a callback
        std::function<void()> callback;
        double at = 0.0;
    };

    std::vector<Item> items;
    double lastPlaced = 0.0;  // where Join places
    double position = -1.0;   // timeline time last shown; -1 before a loop's start
    long long shownLoop = 0;
    bool foundByContents = true;

    SequenceCore() {
        ease = Ease::Linear;
        holdsTweens = true;
    }

    void Grow(double end) { duration = static_cast<float>(std::max<double>(duration, end)); }

    bool Open() const { return !started && !killed; }

    void Place(double at, const Tween& tween) {
        const auto& child = tween.Core();
        if (!Open() || !child || child.get() == this || child->killed || child->nested || child->started) return;
        child->nested = true;  // leaves the frame's list on its next walk
        if (child->loops < 0) child->loops = 1;
        at = std::max(0.0, at);
        items.push_back({child, nullptr, at});
        lastPlaced = at;
        Grow(at + child->Span(true));
    }

    void Begin() override {}

    // Moves every item to timeline time `to`: forwards in timeline order, backwards in reverse
    // order, so when two tweens share a property the one that should show last writes last.
    void Drive(double to, bool callbacks) {
        const double from = position;
        position = to;
        const bool forward = to >= from;
        const size_t count = items.size();
        for (size_t n = 0; n < count && !killed; ++n) {
            const Item& item = items[forward ? n : count - 1 - n];
            if (!item.tween) {
                if (forward && callbacks && item.at > from && item.at <= to && item.callback) item.callback();
                continue;
            }
            const auto child = item.tween;  // a callback may kill the sequence meanwhile
            if (child->killed) continue;
            const double span = child->Span(true);
            const double childFrom = from - item.at;
            const double childTo = to - item.at;
            if (childFrom < 0.0 && childTo < 0.0) continue;      // not reached, or already shown at its start
            if (childFrom >= span && childTo >= span) continue;  // already shown at its end
            child->Goto(std::clamp(childTo, 0.0, span), callbacks);
        }
    }

    void Apply(long long loop, float progress, bool callbacks) override {
        const double length = duration;
        if (loop != shownLoop) {
            // Finish the loop shown last, then start the new one from its proper end.
            const bool wasBackwards = loopType == LoopType::Yoyo && (shownLoop % 2) != 0;
            if (!wasBackwards) Drive(length, callbacks);
            if (killed) return;
            if (loopType == LoopType::Yoyo) {
                Drive(wasBackwards ? 0.0 : length, false);
            } else {
                Drive(0.0, false);
                position = -1.0;  // callbacks at 0 run again
            }
            shownLoop = loop;
            if (killed) return;
        }
        const bool backwards = loopType == LoopType::Yoyo && (loop % 2) != 0;
        // A linear timeline uses the exact seconds, so a tween placed at 1 s has not begun at 1 s.
        Drive(ease == Ease::Linear ? loopTime : progress * length, callbacks && !backwards);
    }

    void Rewind() override {
        if (position > 0.0) Drive(0.0, false);
        position = -1.0;  // callbacks at 0 run again
        shownLoop = 0;
    }

    bool Touches(const void* key) const override {
        if (key == nullptr) return false;
        if (key == target) return true;
        if (!foundByContents) return false;
        return std::any_of(items.begin(), items.end(),
                           [key](const Item& item) { return item.tween && item.tween->Touches(key); });
    }
};

SequenceCore* AsSequence(const Tween& tween) { return dynamic_cast<SequenceCore*>(tween.Core().get()); }

}  // namespace

TweenSequence& TweenSequence::Append(const Tween& tween) {
    if (auto* core = AsSequence(*this)) core->Place(core->duration, tween);
    return *this;
}

TweenSequence& TweenSequence::Join(const Tween& tween) {
    if (auto* core = AsSequence(*this)) core->Place(core->lastPlaced, tween);
    return *this;
}

TweenSequence& TweenSequence::Insert(float atSeconds, const Tween& tween) {
    if (auto* core = AsSequence(*this)) core->Place(atSeconds, tween);
    return *this;
}

TweenSequence& TweenSequence::AppendInterval(float seconds) {
    if (auto* core = AsSequence(*this); core && core->Open()) {
        core->lastPlaced = core->duration;
        core->Grow(core->duration + std::max(0.0f, seconds));
    }
    return *this;
}

TweenSequence& TweenSequence::AppendCallback(std::function<void()> callback) {
    if (auto* core = AsSequence(*this)) return InsertCallback(core->duration, std::move(callback));
    return *this;
}

TweenSequence& TweenSequence::InsertCallback(float atSeconds, std::function<void()> callback) {
    if (auto* core = AsSequence(*this); core && core->Open()) {
        const double at = std::max(0.0f, atSeconds);
        core->items.push_back({nullptr, std::move(callback), at});
        core->Grow(at);
    }
    return *this;
}

TweenSequence& TweenSequence::SetFoundByContents(bool found) {
    if (auto* core = AsSequence(*this)) core->foundByContents = found;
    return *this;
}

float TweenSequence::TimelineLength() const { return Core() ? Core()->duration : 0.0f; }

TweenSequence NewTweenSequence() {
    auto core = std::make_shared<SequenceCore>();
    detail::Register(core);
    return TweenSequence(core);
}

}  // namespace platform
