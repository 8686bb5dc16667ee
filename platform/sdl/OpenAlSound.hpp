#pragma once
// Sound groups on the desktop through OpenAL: each group plays its WAV resource
// "Sounds/<group>" when there is one, else its tone recipe rendered, else a placeholder blip
// (see SoundPlayer). Up to 16 sounds overlap; a further one is dropped. Muting lets what plays
// finish. With no audio device the game stays silent and says so in one log line.
#include <map>
#include <string>
#include <vector>

#include "platform/facilities/Facilities.hpp"
#include "platform/facilities/Resources.hpp"

namespace platform::sdl {

class OpenAlSound : public SoundPlayer {
public:
    // `resources` (may be null) must outlive the player.
    explicit OpenAlSound(const ResourceLoader* resources);
    ~OpenAlSound() override;
    OpenAlSound(const OpenAlSound&) = delete;
    OpenAlSound& operator=(const OpenAlSound&) = delete;

    // Plays `group` once at full volume (nothing while muted or without a device).
    void Play(const std::string& group) override;
    void SetMuted(bool muted) override { muted_ = muted; }
    // Stops what plays; every group's sound is made afresh on its next play.
    void SetToneRecipes(ToneRecipeBook recipes) override;
    // Whether an audio device opened.
    bool HasDevice() const { return context_ != nullptr; }
    // How many sounds are playing now (0 without a device).
    int Playing() const;

private:
    unsigned bufferFor(const std::string& group);
    unsigned freeSource();
    void dropBuffers();

    const ResourceLoader* resources_;
    void* device_ = nullptr;   // ALCdevice
    void* context_ = nullptr;  // ALCcontext
    bool muted_ = false;
    ToneRecipeBook recipes_;
    std::map<std::string, unsigned> buffers_;
    std::vector<unsigned> sources_;
};

}  // namespace platform::sdl
