#pragma once
// The game's own small pictures for pages and popups, painted once per scene build: the coin, the
// star, the video, the lock and the close cross, and the coin counter piece that pairs the coin
// with the live balance. All are drawn over the square -1..1 with soft edges, so they stay smooth
// at any size they are shown.
#include <memory>

#include <glm/glm.hpp>

#include <functional>

namespace platform {
class Button;
class GameObject;
class Sprite;
class Transform;
}  // namespace platform

class HeadCoinController;

namespace scenes {

// A gold coin with a rim and a raised inner disc.
std::shared_ptr<platform::Sprite> CoinIcon();
// A five-pointed star, gold with a lighter face; `lit` false paints it as an empty grey slot.
std::shared_ptr<platform::Sprite> StarIcon(bool lit = true);
// A white rounded screen with a play triangle cut out (the "watch a video" mark).
std::shared_ptr<platform::Sprite> VideoIcon();
// A padlock in white (tint it).
std::shared_ptr<platform::Sprite> LockIcon();
// A cross in white (tint it): a popup's close button.
std::shared_ptr<platform::Sprite> CloseIcon();

// A skins page cell's frame: 0 locked (grey), 1 owned (white with a pale blue rim), 2 in use
// (white with a gold rim and a tick in the top right corner).
std::shared_ptr<platform::Sprite> SkinCellFrame(int state);
// A pile of gold coins for a prize of the lottery wheel, 200 x 150 pixels: `kind` 0 is one short
// stack, each kind up to 3 a bigger heap.
std::shared_ptr<platform::Sprite> CoinPileIcon(int kind);
// A tick in white (tint it): a prize already claimed, a day already signed in.
std::shared_ptr<platform::Sprite> TickIcon();
// A square frame with rounded corners, its band in `colour`, open in the middle: the wheel's
// selection.
std::shared_ptr<platform::Sprite> SectorFrameIcon(glm::vec4 colour);

// The coin counter: a dark rounded plate `size` big at `position` of `parent` (anchored at its
// centre), the coin at its left and the balance beside it, kept by a HeadCoinController.
HeadCoinController* CoinCounter(platform::Transform* parent, glm::vec2 position, glm::vec2 size = {300.0f, 110.0f});

// A four-pointed white sparkle (tint it): the glint that runs over the rating's stars.
std::shared_ptr<platform::Sprite> GlintIcon();

// A popup's round close button, `size` canvas units across at `position` of `parent`: the
// close cross in white on ink, running `onClick`.
platform::Button* CloseButton(platform::Transform* parent, glm::vec2 position, std::function<void()> onClick,
                              float size = 130.0f);

// The settings' switch pictures in white (tint them): a note, and a phone with its buzz; `on`
// false crosses them out.
std::shared_ptr<platform::Sprite> MusicIcon(bool on);
std::shared_ptr<platform::Sprite> VibrateIcon(bool on);

// The idle display's pictures. A ring gauge whose alpha falls clockwise from the top, from 1
// to nearly 0, so an image with a cutoff of c shows the part of the ring that is not yet c: a
// ring that closes clockwise as the cutoff falls to 0 (white: tint it).
std::shared_ptr<platform::Sprite> GaugeRingIcon();
// A soft round glow with eight broad rays, white (tint it): behind a batch that is ready.
std::shared_ptr<platform::Sprite> SoftGlowIcon();
// A slanted band of light, brightest along its middle, white: it sweeps across a ready plate.
std::shared_ptr<platform::Sprite> LightStreakIcon();
// A speech bubble's tail, a rounded triangle pointing down, white (tint it like its bubble).
std::shared_ptr<platform::Sprite> BubbleTailIcon();
// An hourglass with gold sand running from its top bulb, in its own colours: time still to go.
std::shared_ptr<platform::Sprite> HourglassIcon();

}  // namespace scenes
