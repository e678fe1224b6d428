/*
 * Plays music and effects through SDL_mixer, loading each file on first use and keeping it until
 * the player is destroyed. Everything that needs a sound card lives in Device, and the public
 * methods do nothing when `device` is null. Preloading merely fills the same maps that playing
 * reads, so it is optional and saves the delay of a first load.
 */
#include "engine/MixerAudio.h"

#include "engine/Assets.h"
#include "engine/Log.h"
#include "engine/Sdl.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <chrono>
#include <map>

namespace engine {
namespace {

using Clock = std::chrono::steady_clock;

constexpr int SAMPLE_RATE = 44100;
constexpr int STEREO = 2;
// At 44100 samples a second, about 23 ms of sound in each buffer.
constexpr int BUFFER_SAMPLES = 1024;
constexpr int VOICES = 24;
// To Mix_PlayChannel the same -1 means the first free channel; with all 24 busy the new effect is
// not heard.
constexpr int ALL_VOICES = -1;
constexpr int FOREVER = -1;
/// A blast starts one effect nine times in a frame, which would only be nine times as loud.
constexpr auto SHORTEST_REPEAT = std::chrono::milliseconds(15);
constexpr std::string_view NO_DEVICE = "No audio device, so the game runs silent";

struct Free {
    void operator()(Mix_Chunk* samples) const { Mix_FreeChunk(samples); }
    void operator()(Mix_Music* music) const { Mix_FreeMusic(music); }
};

struct Effect {
    std::unique_ptr<Mix_Chunk, Free> samples;
    Clock::time_point lastStart;
};

struct OpenMixer {
    OpenMixer() {
        if (Mix_OpenAudio(SAMPLE_RATE, MIX_DEFAULT_FORMAT, STEREO, BUFFER_SAMPLES) != 0)
            sdl::fail(NO_DEVICE);
        Mix_AllocateChannels(VOICES);
    }
    ~OpenMixer() {
        Mix_CloseAudio();
        Mix_Quit();
    }
};

// Expects 0 to 1 and rounds down: 0.5 gives 64 of 128. SDL_mixer takes a negative volume as a
// question and changes nothing.
int mixerVolume(float volume) {
    return static_cast<int>(volume * MIX_MAX_VOLUME);
}

} // namespace

// The order of the members matters. SDL's audio starts before the mixer opens, and destruction
// runs backwards, so that samples and tracks are freed while the mixer is still open. `assets` is
// held by reference and has to outlive this.
class MixerAudio::Device {
public:
    explicit Device(const Assets& assets) : assets(assets) {}

    Mix_Music& track(std::string_view name) {
        auto& music = tracks[std::string(name)];
        if (!music)
            music.reset(Mix_LoadMUS(assets.path(name).c_str()));
        if (!music)
            sdl::fail("Can't load " + assets.path(name));
        return *music;
    }

    Effect& effect(std::string_view name) {
        Effect& found = effects[std::string(name)];
        if (!found.samples)
            found.samples.reset(Mix_LoadWAV(assets.path(name).c_str()));
        if (!found.samples)
            sdl::fail("Can't load " + assets.path(name));
        return found;
    }

private:
    const Assets& assets;
    sdl::Subsystem subsystem{SDL_INIT_AUDIO, NO_DEVICE};
    OpenMixer mixer;
    std::map<std::string, std::unique_ptr<Mix_Music, Free>> tracks;
    std::map<std::string, Effect> effects;
};

MixerAudio::MixerAudio(const Assets& assets) {
    try {
        // Without a sound card, ALSA has several lines of its own to say so.
        sendLibraryOutputToLog([&] { device = std::make_unique<Device>(assets); });
    } catch (const std::runtime_error& error) {
        // Caught outside the redirected call, so that the warning can still reach the terminal.
        warn(error.what());
    }
}

// Defined here because unique_ptr needs the complete Device to delete it.
MixerAudio::~MixerAudio() = default;

void MixerAudio::preloadMusic(std::string_view name) {
    if (device)
        device->track(name);
}

void MixerAudio::preloadEffect(std::string_view name) {
    if (device)
        device->effect(name);
}

void MixerAudio::playMusic(std::string_view name) {
    if (device)
        Mix_PlayMusic(&device->track(name), FOREVER);
}

void MixerAudio::stopMusic() {
    if (device)
        Mix_HaltMusic();
}

void MixerAudio::playEffect(std::string_view name) {
    if (!device)
        return;
    Effect& effect = device->effect(name);
    const Clock::time_point now = Clock::now();
    // Measured from the last start that was let through: of calls at 0, 10 and 16 ms, the second
    // is dropped and the third plays. Each effect has its own clock, so different ones may start
    // together.
    if (now - effect.lastStart < SHORTEST_REPEAT)
        return;
    effect.lastStart = now;
    Mix_PlayChannel(ALL_VOICES, effect.samples.get(), 0);
}

void MixerAudio::stopEffects() {
    if (device)
        Mix_HaltChannel(ALL_VOICES);
}

void MixerAudio::setVolumes(float music, float effects) {
    if (!device)
        return;
    Mix_VolumeMusic(mixerVolume(music));
    Mix_Volume(ALL_VOICES, mixerVolume(effects));
}

void MixerAudio::pause() {
    if (!device)
        return;
    Mix_PauseMusic();
    Mix_Pause(ALL_VOICES);
}

void MixerAudio::resume() {
    if (!device)
        return;
    Mix_ResumeMusic();
    Mix_Resume(ALL_VOICES);
}

} // namespace engine
