/*
 * Builds an OpenAL buffer for a group the first time it is played, then keeps it for later plays.
 * Play gets the sound from bufferFor and an idle source from freeSource, and does nothing when
 * either gives 0. bufferFor takes the WAV resource if it decodes to samples, else the output of
 * SynthesiseGroup. A null context_ stands for silence throughout, and new recipes empty the buffer
 * cache.
 */
#include "platform/sdl/OpenAlSound.hpp"

#include <cstdio>
#include <fcntl.h>
#include <unistd.h>
#include <utility>

#include <AL/al.h>
#include <AL/alc.h>
#include <SDL.h>

#include "platform/backend/ToneSynth.hpp"
#include "platform/facilities/Log.hpp"

namespace platform::sdl {
namespace {

constexpr int kSources = 16;  // sounds that can overlap

// Decodes WAV bytes into 16-bit samples at their own rate; false when SDL cannot read them.
bool decodeWav(const std::string& bytes, std::vector<int16_t>& samples, int& channels, int& rate) {
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), int(bytes.size()));
    if (!rw) return false;
    SDL_AudioSpec spec;
    Uint8* data = nullptr;
    Uint32 length = 0;
    // The 1 hands `rw` to SDL, which closes it whether or not the load succeeds.
    if (!SDL_LoadWAV_RW(rw, 1, &spec, &data, &length)) return false;
    // The buffers use OpenAL's mono and stereo formats, so a file with six channels is mixed down
    // to two.
    channels = spec.channels >= 2 ? 2 : 1;
    rate = spec.freq;
    SDL_AudioCVT cvt;
    // The rate is the same on both sides, so only the sample format and the channel count can
    // change.
    if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_S16SYS, Uint8(channels), spec.freq) < 0) {
        SDL_FreeWAV(data);
        return false;
    }
    // SDL converts in place, so the buffer must hold the largest intermediate size: 1000 bytes
    // with a len_mult of 2 need 2000.
    std::vector<Uint8> work(size_t(length) * size_t(cvt.len_mult > 0 ? cvt.len_mult : 1));
    std::copy(data, data + length, work.begin());
    SDL_FreeWAV(data);
    cvt.buf = work.data();
    cvt.len = int(length);
    if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) return false;
    // SDL_ConvertAudio sets len_cvt, so without a conversion the loaded length counts. Halving
    // turns bytes into 16-bit samples over all channels: 2000 bytes give 1000.
    size_t out = size_t(cvt.needed ? cvt.len_cvt : cvt.len) / 2;
    samples.assign(reinterpret_cast<const int16_t*>(work.data()), reinterpret_cast<const int16_t*>(work.data()) + out);
    return true;
}

// Opens the default device with stderr silenced: without a sound card the audio libraries
// below OpenAL print a screenful of errors, and the game's own single line says it all.
ALCdevice* openQuietly() {
    std::fflush(stderr);
    int saved = dup(2);
    int null = open("/dev/null", O_WRONLY);
    // Redirected only when the original was saved, since it could not be put back otherwise.
    if (saved >= 0 && null >= 0) dup2(null, 2);
    ALCdevice* device = alcOpenDevice(nullptr);
    std::fflush(stderr);
    if (saved >= 0) {
        dup2(saved, 2);
        close(saved);
    }
    if (null >= 0) close(null);
    return device;
}

}  // namespace

OpenAlSound::OpenAlSound(const ResourceLoader* resources) : resources_(resources) {
    ALCdevice* device = openQuietly();
    if (!device) {
        LogLine("sound: no audio device; the game plays silently");
        return;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (!context || !alcMakeContextCurrent(context)) {
        if (context) alcDestroyContext(context);
        alcCloseDevice(device);
        LogLine("sound: the audio device would not start; the game plays silently");
        return;
    }
    // Set only once the context is current, so a failed start leaves both null and HasDevice
    // false.
    device_ = device;
    context_ = context;
    sources_.resize(kSources);
    alGenSources(kSources, sources_.data());
}

OpenAlSound::~OpenAlSound() {
    if (!context_) return;
    // The order matters: buffers come off the sources first, and the context is released before it
    // is destroyed and its device closed.
    dropBuffers();
    alDeleteSources(ALsizei(sources_.size()), sources_.data());
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(static_cast<ALCcontext*>(context_));
    alcCloseDevice(static_cast<ALCdevice*>(device_));
}

unsigned OpenAlSound::bufferFor(const std::string& group) {
    auto found = buffers_.find(group);
    if (found != buffers_.end()) return found->second;
    std::vector<int16_t> samples;
    int channels = 1, rate = kToneSampleRate;
    std::optional<std::string> bytes = resources_ ? resources_->LoadBytes("Sounds/" + group) : std::nullopt;
    if (!bytes || !decodeWav(*bytes, samples, channels, rate) || samples.empty()) {
        samples = SynthesiseGroup(recipes_, group);
        channels = 1;
        rate = kToneSampleRate;
    }
    ALuint buffer = 0;
    // The 0 is cached too, so a silent group is not synthesised again at each play.
    if (samples.empty()) {  // a recipe without notes: the group is silent
        buffers_[group] = buffer;
        return buffer;
    }
    alGenBuffers(1, &buffer);
    alBufferData(buffer, channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16, samples.data(),
                 ALsizei(samples.size() * sizeof(int16_t)), rate);
    buffers_[group] = buffer;
    return buffer;
}

void OpenAlSound::SetToneRecipes(ToneRecipeBook recipes) {
    recipes_ = std::move(recipes);
    dropBuffers();
}

void OpenAlSound::dropBuffers() {
    // Without a context no buffer was made in OpenAL, so clearing the map is enough.
    if (context_) {
        // A buffer still attached to a source cannot be deleted.
        for (ALuint source : sources_) {
            alSourceStop(source);
            alSourcei(source, AL_BUFFER, 0);
        }
        for (auto& [group, buffer] : buffers_)
            if (buffer) alDeleteBuffers(1, &buffer);
    }
    buffers_.clear();
}

int OpenAlSound::Playing() const {
    int playing = 0;
    // Without a device sources_ is empty, so no OpenAL call is made and the count is 0.
    for (ALuint source : sources_) {
        ALint state = 0;
        alGetSourcei(source, AL_SOURCE_STATE, &state);
        playing += state == AL_PLAYING;
    }
    return playing;
}

unsigned OpenAlSound::freeSource() {
    for (ALuint source : sources_) {
        ALint state = 0;
        alGetSourcei(source, AL_SOURCE_STATE, &state);
        // A source that has never played and one that has finished are both free.
        if (state != AL_PLAYING) return source;
    }
    return 0;  // all busy: this sound is dropped rather than cutting one off
}

void OpenAlSound::Play(const std::string& group) {
    if (muted_ || !context_ || group.empty()) return;
    // Built before the search for a source, so a group dropped now is ready for its next play.
    ALuint buffer = bufferFor(group);
    ALuint source = freeSource();
    if (!buffer || !source) return;
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, ALint(buffer));
    alSourcef(source, AL_GAIN, 1.0f);
    alSourcef(source, AL_PITCH, 1.0f);
    alSourcePlay(source);
}

}  // namespace platform::sdl
