#pragma once
// The five-star rating, opened from a love-it yes. Opening it uses up the love-it question for
// good (IsLoveIt stored as 1). All five stars light one after another, then a glint runs across
// them about once a second until a star is pressed. "Rate" with four or five stars, or with no
// star pressed (the stars as they open count as five), opens the game's store page; three or
// fewer only close it, as the close button does.
//
// Put the controller on an object that stays active (the background a child of it): the star
// reveal and the glint are its sequences.
#include <string>
#include <vector>

#include "platform/frame/Sequence.hpp"
#include "platform/scene/Behaviour.hpp"
#include "platform/scene/Object.hpp"

namespace platform {
class Button;
class GameObject;
}  // namespace platform

class RatePopUp : public platform::Behaviour {
public:
    // The resource that names the store page the rating leads to: a JSON object whose "address"
    // is an http(s) address.
    static constexpr const char* StorePageResource = "Store/StorePage";
    // Seconds between two stars of the reveal, and between two steps of the glint.
    static constexpr float StarStagger = 0.03f;
    static constexpr float GlintStep = 0.02f;
    // Seconds the glint rests before each run.
    static constexpr float GlintRest = 0.8f;

    // ---- Scene data ---------------------------------------------------------------------------
    platform::ObjectRef<platform::GameObject> background;  // dimmed backdrop and panel
    // Five star cells; in each, child 0 the lit star, child 1 its glint, child 2 its button.
    platform::ObjectRef<platform::GameObject> starParent;
    platform::ObjectRef<platform::GameObject> not_;  // the close button
    platform::ObjectRef<platform::GameObject> yes;   // the rate button

    // ---- State --------------------------------------------------------------------------------
    // Rebuilt from starParent on every show.
    std::vector<platform::ObjectRef<platform::GameObject>> rightStar;
    std::vector<platform::ObjectRef<platform::GameObject>> idleStar;
    std::vector<platform::ObjectRef<platform::Button>> starBtn;
    int selectIndex = 5;  // the pressed star, 0..4; 5 before the player picks
    platform::SequenceHandle starIdleCoro;  // the glint
    platform::SequenceHandle showCoro;      // the star reveal

    // Stores IsLoveIt = 1, shows the background, lights every star in turn, pops in "close"
    // after 0.15 s and "rate" after 0.25 s (0.2 s each, out-back), and starts the glint.
    void Show();
    // Stops the glint and hides the background.
    void Close();
    // Whether the background shows.
    bool IsOpen() const;

    // Click sound and close.
    void OnBackButtonClick();
    // Click sound, the glint stops, and the stars up to the pressed one light.
    void OnStarButtonClick(platform::Button* button);
    // Click sound; with four or five stars (or none pressed) the store page opens; then close.
    void OnYesButtonClick();

    // The store page's address from StorePageResource; empty (and said once in the log) when
    // the resource is missing or names no address.
    static std::string StorePageAddress();

private:
    void starShow(int index);
    platform::Sequence revealStars(int last);
    platform::Sequence glint();
    void stopGlint();
    void setGlint(int index, bool on);
};
