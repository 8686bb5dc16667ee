#include "menus/kit/FoGuang.hpp"

#include "platform/scene/GameObject.hpp"
#include "platform/tween/TransformTweens.hpp"

using namespace platform;

void FoGuang::Awake() {
    // Incremental loops add the quarter turn again each time, so the glow never jumps back.
    DOLocalRotate(transform(), {0.0f, 0.0f, -90.0f}, 1.5f, RotateMode::FastBeyond360)
        .SetRelative()
        .SetEase(Ease::Linear)
        .SetLoops(-1, LoopType::Incremental);
}
