#pragma once
// Draws attention to a button: it breathes in and out, a light streak sweeps across it (clipped
// to the button), a badge bobs at its top-right corner and a second-colour overlay pulses. Each
// of the three decorations is optional. Attach it to the button's object.
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/scene/Behaviour.hpp"
#include "platform/scene/Object.hpp"

namespace platform {
class GameObject;
class Image;
class Sprite;
}  // namespace platform

class ButtonScaleAni : public platform::Behaviour {
public:
    platform::ObjectRef<platform::Image> _light;            // light streak, a child of the button
    platform::ObjectRef<platform::GameObject> _up;          // badge, a sibling of the button
    platform::ObjectRef<platform::Image> secondColorImage;  // overlay faded in and out
    std::vector<std::shared_ptr<platform::Sprite>> upSpriteLst;  // badge pictures
    float _y = 0.0f;                // the light's local y, canvas units (read by Init)
    glm::vec3 upDefaultPos{0.0f};   // where the badge rests, local canvas units (set by Init)

    // Stops any attention, clips the button's children to its rectangle, places and shows the
    // light and the badge (at the button's top-right corner: the button's local position plus
    // half its width - 60 and half its height - 5), clears the overlay, then DoAni().
    void Init();
    // As Init(), and before the motion starts gives the badge picture `spriteIndex` of
    // upSpriteLst when the list has one there.
    void Init(int spriteIndex);
    // The motions, all endless: the button from scale 0.95 to 1.05 over 0.5 s and back; the light
    // from just off the button's left edge to just off its right over 1 s, in-quint, again and
    // again; the badge 15 units up over 0.5 s and back; the overlay's alpha to 1 over 0.5 s and
    // back, linear.
    void DoAni();
    // Ends every motion: light and badge hidden, overlay clear white, button at scale 1.
    void Stop();

private:
    void prepare();
};
