#include "assets/sound/Synth.h"

#include <fluidsynth.h>
#include <fmt/format.h>

#include <algorithm>
#include <map>
#include <memory>

namespace assets::sound {
namespace {

constexpr double ReleaseSeconds = 3;
constexpr double PeakCeiling = -4;

constexpr int MelodyChannel = 0, DrumChannel = 9;
constexpr int PanControl = 10, ReverbControl = 91;
constexpr int BendCentre = 8192;

/// One voice's instrument. Each plays alone, so that it can be measured before it joins the mix.
class Player {
public:
    Player(const Voice& voice, double reverb, const Path& soundFont)
        : name(voice.name), channel(voice.drums ? DrumChannel : MelodyChannel) {
        fluid_settings_setnum(settings.get(), "synth.sample-rate", SampleRate);
        fluid_settings_setint(settings.get(), "synth.chorus.active", 0);
        fluid_settings_setint(settings.get(), "synth.lock-memory", 0);
        fluid_settings_setnum(settings.get(), "synth.reverb.room-size", 0.3 + reverb / 2);
        fluid_settings_setnum(settings.get(), "synth.reverb.damp", 0.4);
        synth.reset(new_fluid_synth(settings.get()));
        if (!synth || fluid_synth_sfload(synth.get(), soundFont.c_str(), true) == FLUID_FAILED)
            throw SourceError(soundFont, "is not a sound font");
        fluid_synth_program_change(synth.get(), channel, voice.program);
        fluid_synth_pitch_wheel_sens(synth.get(), channel, MaxSlide);
        fluid_synth_cc(synth.get(), channel, PanControl, 64 + std::lround(voice.pan * 63));
        fluid_synth_cc(synth.get(), channel, ReverbControl, std::lround(reverb * 127));
    }

    Wave play(const std::vector<Note>& notes, double seconds) {
        for (const Note& note : notes)
            schedule(note);
        Wave wave(framesIn(seconds));
        std::size_t done = 0;
        const auto renderUntil = [&](std::size_t frame) {
            fluid_synth_write_float(synth.get(), frame - done, wave.data() + done, 0, 2, wave.data() + done, 1, 2);
            done = frame;
        };
        for (const auto& [frame, event] : events) {
            renderUntil(std::min(frame, wave.size()));
            event();
        }
        renderUntil(wave.size());
        return wave;
    }

private:
    void schedule(const Note& note) {
        bendAt(note.start, 0);
        events.emplace(framesIn(note.start), [=, this] { strike(note); });
        events.emplace(framesIn(note.end), [=, this] { fluid_synth_noteoff(synth.get(), channel, note.key); });
        constexpr double SlideStep = 0.002;
        if (note.slide != 0)
            for (double time = note.start; time < note.end; time += SlideStep)
                bendAt(time, note.slide * (time - note.start) / (note.end - note.start));
    }

    void strike(const Note& note) {
        const int sounding = fluid_synth_get_active_voice_count(synth.get());
        fluid_synth_noteon(synth.get(), channel, note.key, note.velocity);
        if (fluid_synth_get_active_voice_count(synth.get()) == sounding)
            throw std::runtime_error(fmt::format("key {} is out of range for the voice '{}'", note.key, name));
    }

    void bendAt(double time, double semitones) {
        const int bend = BendCentre + std::lround(semitones / MaxSlide * (BendCentre - 1));
        events.emplace(framesIn(time), [=, this] { fluid_synth_pitch_bend(synth.get(), channel, bend); });
    }

    std::string name;
    int channel;
    std::unique_ptr<fluid_settings_t, decltype(&delete_fluid_settings)> settings{new_fluid_settings(),
                                                                                 delete_fluid_settings};
    std::unique_ptr<fluid_synth_t, decltype(&delete_fluid_synth)> synth{nullptr, delete_fluid_synth};
    std::multimap<std::size_t, std::function<void()>> events; ///< By frame.
};

/// Sets each voice by its measured loudness, so the balance does not depend on how the font was recorded.
Wave mix(const Score& score, const Path& soundFont, double tailSeconds) {
    Wave all(framesIn(score.seconds));
    for (const Voice& voice : score.voices) {
        Wave part = Player(voice, score.reverb, soundFont).play(voice.notes, score.seconds + tailSeconds);
        const double measured = loudness(part);
        if (!std::isfinite(measured))
            throw std::runtime_error(fmt::format("the voice '{}' makes no sound", voice.name));
        amplify(part, voice.level - measured);
        addWrapped(all, part);
    }
    return all;
}

void normalise(Wave& wave, double target) {
    amplify(wave, std::min(target - loudness(wave), PeakCeiling - peak(wave)));
}

} // namespace

Wave renderLoop(const Score& score, const Path& soundFont) {
    Wave wave = mix(score, soundFont, ReleaseSeconds);
    normalise(wave, MusicLoudness);
    return wave;
}

Wave renderEffect(const Score& score, const Path& soundFont) {
    constexpr double FadeInSeconds = 0.008, FadeOutShare = 0.35;
    Wave wave = mix(score, soundFont, 0);
    fadeEdges(wave, FadeInSeconds, score.seconds * FadeOutShare);
    normalise(wave, EffectLoudness);
    return wave;
}

} // namespace assets::sound
