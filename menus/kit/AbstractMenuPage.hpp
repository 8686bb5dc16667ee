#pragma once
// The base of every full-screen page (the game scene's and the zoo scene's). A page is visible
// exactly when its `container` is active; its optional clip animation plays by position: clip 0
// opens the page, clip 1 hides it, clip 2 is its idle. While an open, idle or hide clip runs the
// page is "in animation" and the page switcher refuses to change page.
//
// Put the page component on an object that stays active while the page is hidden (the page
// root, with `container` a child) or on the container itself; its timed sequences belong to the
// component. Every clip must come to an end: while one plays the page cannot be left.
#include <functional>
#include <string>
#include <vector>

#include "platform/frame/Sequence.hpp"
#include "platform/scene/Behaviour.hpp"
#include "platform/scene/Object.hpp"

namespace platform {
class ClipAnimation;
class GameObject;
}  // namespace platform

// Runs once a page has finished hiding.
using OnHideAnimationEnd = std::function<void()>;

class AbstractMenuPage : public platform::Behaviour {
public:
    // The page's clips; may be empty (the page then opens and hides at once). When left empty the
    // creation step takes a clip animation on the page's own object, if there is one.
    platform::ObjectRef<platform::ClipAnimation> panelAnimation;
    // The page's root element; when left empty the creation step takes the page's own object.
    platform::ObjectRef<platform::GameObject> container;
    // Clip names of `panelAnimation` in its own order, read by the creation step: 0 open, 1 hide,
    // 2 idle; further clips are the page's own business.
    std::vector<std::string> animationsName;
    // True while an open, idle or hide clip runs.
    bool inAnimation = false;

    // The creation step: takes the defaults above and reads `animationsName`. Derived pages that
    // override it call it first.
    void Awake() override;
    // A page switched off is not animating any more (its sequences stopped with it).
    void OnDisable() override;

    // Activates the container and, with clips, plays the open clip then the idle step; the page
    // is in animation until no clip plays (checked at the end of each frame). Derived pages do
    // their own preparation, then call this.
    virtual void Show();
    // With two clips or more: plays the hide clip; once no clip plays (checked at the end of
    // each frame) the page leaves animation, runs `_hide` (may be empty) and only then
    // deactivates the container. Otherwise deactivates the container first, then runs `_hide`,
    // both before returning. Derived pages call this after their own hiding motions.
    virtual void Hide(OnHideAnimationEnd _hide);
    // Plays the idle clip (clip 2) when the page has three clips or more; otherwise nothing.
    // Like any clip play it stops the clips playing.
    void PlayIdle();

    // The container's object when set, else null (for the switcher and tests).
    platform::GameObject* Container() const { return container.get(); }
    // Whether the container is active in the scene: the page shows.
    bool IsShown() const;

private:
    platform::Sequence idleSequence();
    platform::Sequence hideSequence(OnHideAnimationEnd _hide);
    bool anyClipPlaying() const;
    void finishHide(const OnHideAnimationEnd& _hide);
};
