#pragma once
// A clipping mask: everything below its object is drawn, and can be hit, only inside the
// rectangle of its object (screen-aligned clip rectangle for drawing). Its own graphic is
// drawn when `showMaskGraphic`, and catches the pointer either way.
#include "platform/scene/Component.hpp"

namespace platform {

class Mask : public Component {
public:
    bool showMaskGraphic = true;
};

}  // namespace platform
