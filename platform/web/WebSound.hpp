#pragma once
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/facilities/Facilities.hpp"
#include "platform/facilities/Resources.hpp"

namespace platform {

// Sound groups in the browser through emscripten's OpenAL (Web Audio). A group plays the
// resource "Sounds/<group>" (a WAV file), read and uploaded the first time it is asked for; a
// group without a readable recording plays its tone recipe rendered, as on the desktop, else
// a placeholder blip (see SoundPlayer). Up to `Voices` sounds play at once; a further one takes
// the voice that started longest ago. Browsers keep audio suspended until the player first
// touches the page; sounds asked for before that are not heard. Every lifted finger, click or
// key resumes audio still suspended. When no audio device opens, the player is silent after one
// line.
class WebSound : public SoundPlayer {
public:
    static constexpr int Voices = 16;

    // `resources` must outlive the player.
    explicit WebSound(const ResourceLoader* resources);
    ~WebSound() override;
    WebSound(const WebSound&) = delete;
    WebSound& operator=(const WebSound&) = delete;

    void Play(const std::string& group) override;
    // Muting stops what is playing and silences everything until unmuted.
    void SetMuted(bool muted) override;
    // Stops what plays; every group's sound is made afresh on its next play.
    void SetToneRecipes(ToneRecipeBook recipes) override;
    // The browser's audio: "running", "suspended" (waiting for the player's first touch) or
    // "none" when no audio device opened.
    std::string AudioState() const;

private:
    unsigned bufferFor(const std::string& group);
    void dropBuffers();

    const ResourceLoader* resources_;
    void* device_ = nullptr;
    void* context_ = nullptr;
    std::vector<unsigned> sources_;
    size_t nextSource_ = 0;
    std::map<std::string, unsigned> buffers_;  // 0: the group has no playable sound
    ToneRecipeBook recipes_;
    bool muted_ = false;
};

}  // namespace platform
