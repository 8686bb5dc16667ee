/*
 * Plays sound groups through OpenAL. Play gets a group's buffer from bufferFor, which loads or
 * synthesises it once and keeps it in buffers_, and starts it on the next source in a fixed ring.
 * When no device or context opens, context_ stays null and sources_ empty, and the methods check
 * these before they reach OpenAL. SetToneRecipes and the destructor both clear the buffers through
 * dropBuffers.
 */
#include "platform/web/WebSound.hpp"

#include <AL/al.h>
#include <AL/alc.h>

#include <emscripten.h>

#include <cstdlib>
#include <utility>

#include "platform/backend/ToneSynth.hpp"
#include "platform/facilities/Log.hpp"
#include "platform/web/WavFile.hpp"

// Browsers start audio suspended until a user gesture. emscripten resumes it on the first
// touchstart, which phones do not count as a gesture, and then stops listening; so every lift of
// a finger, click or key press resumes any OpenAL context that is still suspended.
EM_JS(void, ballisle_keep_audio_resumable, (), {
    var resume = function() {
        // typeof is used because naming an undeclared AL directly would throw.
        if (typeof AL === "undefined" || !AL.contexts) return;
        for (var id in AL.contexts) {
            var context = AL.contexts[id];
            if (context && context.audioCtx && context.audioCtx.state === "suspended") context.audioCtx.resume();
        }
    };
    ["touchend", "mouseup", "pointerup", "keydown"].forEach(function(type) {
        // Listens in the capture phase, so an element's own handler that stops the event from
        // bubbling does not keep the resume from running.
        document.addEventListener(type, resume, true);
    });
});

// The state of the page's audio ("running", "suspended"), for tests.
EM_JS(char*, ballisle_audio_state_text, (), {
    var state = "none";
    if (typeof AL !== "undefined" && AL.currentCtx && AL.currentCtx.audioCtx) state = AL.currentCtx.audioCtx.state;
    var size = lengthBytesUTF8(state) + 1;
    var buffer = _malloc(size);
    stringToUTF8(state, buffer, size);
    return buffer;
});

namespace platform {

// The text is malloc'd on the JavaScript side, so it is copied and then freed here.
std::string WebSound::AudioState() const {
    char* text = ballisle_audio_state_text();
    std::string state = text ? text : "none";
    std::free(text);
    return state;
}

// A failure undoes what was opened, context before device, and returns with both members null.
// They are set only when both are ready, so a check of context_ covers the device too.
WebSound::WebSound(const ResourceLoader* resources) : resources_(resources) {
    ALCdevice* device = alcOpenDevice(nullptr);
    if (!device) {
        LogLine("sound: no audio device; the game plays silently");
        return;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || !alcMakeContextCurrent(context)) {
        LogLine("sound: no audio context; the game plays silently");
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        return;
    }
    device_ = device;
    context_ = context;
    ballisle_keep_audio_resumable();
    sources_.resize(Voices);
    alGenSources(Voices, sources_.data());
    // If the sources cannot be made, the empty list turns Play into a no-op; the context stays and
    // is still closed by the destructor.
    if (alGetError() != AL_NO_ERROR) sources_.clear();
}

// Takes things down in reverse order of use: buffers, sources, context, device. The context is
// released as current before it is destroyed, and a device cannot be closed while it still has
// one.
WebSound::~WebSound() {
    if (!context_) return;
    dropBuffers();
    if (!sources_.empty()) alDeleteSources(ALsizei(sources_.size()), sources_.data());
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(static_cast<ALCcontext*>(context_));
    alcCloseDevice(static_cast<ALCdevice*>(device_));
}

// Returns 0 when the group has nothing to play. That result is stored as well, so a failed group
// is neither loaded nor logged again until dropBuffers clears the map.
unsigned WebSound::bufferFor(const std::string& group) {
    auto found = buffers_.find(group);
    if (found != buffers_.end()) return found->second;
    std::optional<PcmSound> sound;
    if (auto bytes = resources_ ? resources_->LoadBytes("Sounds/" + group) : std::nullopt) sound = DecodeWav(*bytes);
    if (!sound || sound->samples.empty()) {
        // The same tones the desktop makes for groups without a recording.
        std::vector<int16_t> tone = SynthesiseGroup(recipes_, group);
        // The length is counted in bytes, not samples: 100 samples of 16 bits make a string of 200
        // bytes.
        sound = PcmSound{1, kToneSampleRate, 16,
                         std::string(reinterpret_cast<const char*>(tone.data()), tone.size() * sizeof(int16_t))};
    }
    if (sound->samples.empty()) {  // a recipe without notes: the group is silent
        buffers_[group] = 0;
        return 0;
    }
    ALenum format = sound->channels == 2 ? (sound->bitsPerSample == 16 ? AL_FORMAT_STEREO16 : AL_FORMAT_STEREO8)
                                         : (sound->bitsPerSample == 16 ? AL_FORMAT_MONO16 : AL_FORMAT_MONO8);
    unsigned buffer = 0;
    alGenBuffers(1, &buffer);
    alBufferData(buffer, format, sound->samples.data(), ALsizei(sound->samples.size()), sound->sampleRate);
    if (alGetError() != AL_NO_ERROR) {
        LogLine("sound: the group \"" + group + "\" could not be loaded");
        alDeleteBuffers(1, &buffer);
        buffer = 0;
    }
    buffers_[group] = buffer;
    return buffer;
}

// Kept buffers may hold tones made from the old recipes, so they are all dropped and the next Play
// builds from the new ones.
void WebSound::SetToneRecipes(ToneRecipeBook recipes) {
    recipes_ = std::move(recipes);
    dropBuffers();
}

void WebSound::dropBuffers() {
    if (context_) {
        // A buffer still attached to a voice cannot be deleted.
        for (unsigned source : sources_) {
            alSourceStop(source);
            alSourcei(source, AL_BUFFER, 0);
        }
        // Groups stored as 0 have no OpenAL buffer to delete; they leave with the clear below.
        for (auto& [group, buffer] : buffers_)
            if (buffer) alDeleteBuffers(1, &buffer);
    }
    buffers_.clear();
}

// The voices are taken in turn: with 16 of them, the 17th sound stops and reuses the first. A
// sound asked for while muted is dropped, not kept for later.
void WebSound::Play(const std::string& group) {
    if (muted_ || sources_.empty() || group.empty()) return;
    unsigned buffer = bufferFor(group);
    if (!buffer) return;
    unsigned source = sources_[nextSource_];
    nextSource_ = (nextSource_ + 1) % sources_.size();
    // Stopped first, because OpenAL refuses to change the buffer of a source that is playing.
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, ALint(buffer));
    alSourcePlay(source);
}

// The flag is stored even without a context. Unmuting restores the gain but does not restart the
// sounds that muting stopped.
void WebSound::SetMuted(bool muted) {
    muted_ = muted;
    if (!context_) return;
    if (muted)
        for (unsigned source : sources_) alSourceStop(source);
    alListenerf(AL_GAIN, muted ? 0.0f : 1.0f);
}

}  // namespace platform
