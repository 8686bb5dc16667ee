#pragma once
// One cell of the skins page: skin `skinId`'s picture in a frame that says whether the skin is
// locked, owned or in use, and the lock cover over a skin not yet won. A press on an owned
// skin wears it; on a locked one it nudges the page's hint on how skins are won.
//
// Put it on the cell's object, beside the cell's button and its frame image.
#include <memory>
#include <vector>

#include "platform/scene/Behaviour.hpp"
#include "platform/scene/Object.hpp"

namespace platform {
class GameObject;
class Image;
class Sprite;
}  // namespace platform

class SkinPage;

class SkinIcon : public platform::Behaviour {
public:
    // The frame pictures by state.
    static constexpr int LockedFrame = 0;
    static constexpr int OwnedFrame = 1;
    static constexpr int InUseFrame = 2;

    // ---- Scene data ---------------------------------------------------------------------------
    platform::ObjectRef<SkinPage> skinPage;
    // Frame pictures: 0 locked, 1 owned, 2 in use.
    std::vector<std::shared_ptr<platform::Sprite>> spriteStatusLst;
    platform::ObjectRef<platform::Image> frame;          // the cell's frame; empty: the Image on the cell
    platform::ObjectRef<platform::Image> icon;           // the skin's picture
    platform::ObjectRef<platform::GameObject> mengceng;  // the lock cover

    // ---- State --------------------------------------------------------------------------------
    int skinId = 0;

    void Awake() override;

    // Shows skin `id`: its picture at its natural size, and the frame of its state (white, picture
    // 2 when it is the skin in use, 1 when owned; locked: the lock cover, the frame transparent,
    // picture 0).
    void Init(int id);
    // Click sound. Locked: the page nudges its hint. Owned: the skin becomes the one in use
    // (unless it is already), then the page refreshes.
    void OnSkinIconButtonClick();

    // The frame picture Init chose (LockedFrame, OwnedFrame or InUseFrame).
    int FrameState() const { return frameState_; }

private:
    int frameState_ = LockedFrame;
};
