// Measures the built MP3 files as the game's mixer plays them, and prints the figures.
#include "assets/sound/Synth.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <fmt/format.h>
#include <gtest/gtest.h>

#include <latch>
#include <numbers>
#include <set>
#include <span>

namespace assets::sound {
namespace {

// The upper limit in dB for the peak of music and effects alike; a peak of exactly -3 already
// fails.
constexpr double Headroom = -3;

// Expects interleaved 16-bit stereo, the format SetUp opens the device with. Size is in bytes,
// four to a frame: 8 bytes hold 4 samples and add 2 frames. Dividing by 32768 maps -32768 to -1
// and keeps 32767 just below 1.
void append(Wave& wave, const Uint8* bytes, std::size_t size) {
    const std::span samples(reinterpret_cast<const Sint16*>(bytes), size / sizeof(Sint16));
    for (std::size_t index = 0; index < samples.size(); index += 2)
        wave.push_back({samples[index] / 32768.f, samples[index + 1] / 32768.f});
}

// Mix_LoadWAV converts the file to the open device's format, so the device must be open first, and
// append can read the chunk as it is.
Wave decodeEffect(const Path& file) {
    const std::unique_ptr<Mix_Chunk, decltype(&Mix_FreeChunk)> chunk(Mix_LoadWAV(file.c_str()), Mix_FreeChunk);
    if (!chunk)
        throw SourceError(file, Mix_GetError());
    Wave wave;
    append(wave, chunk->abuf, chunk->alen);
    return wave;
}

/// What leaves the mixer while the file plays as looping music.
Wave recordLooping(const Path& file, std::size_t frames) {
    struct Tape {
        std::size_t frames;
        Wave wave = {};
        std::latch full{1};
    } tape{frames};
    // Runs on the audio thread after each mix. Buffers from before the music starts are skipped.
    // Whole buffers are appended, so the wave may end up longer than asked; once it is long enough
    // the early return also keeps the latch from being counted down twice.
    const auto record = [](void* data, Uint8* bytes, int size) {
        Tape& tape = *static_cast<Tape*>(data);
        if (!Mix_PlayingMusic() || tape.wave.size() >= tape.frames)
            return;
        append(tape.wave, bytes, size);
        if (tape.wave.size() >= tape.frames)
            tape.full.count_down();
    };
    const std::unique_ptr<Mix_Music, decltype(&Mix_FreeMusic)> music(Mix_LoadMUS(file.c_str()), Mix_FreeMusic);
    // The hook goes in before playback starts, so the first buffer of music is not missed. The -1
    // below loops the file without end, which lets the tape run past the seam.
    Mix_SetPostMix(record, &tape);
    const bool playing = music && Mix_PlayMusic(music.get(), -1) == 0;
    if (playing)
        tape.full.wait();
    // Unhooked before the wave is moved out and the tape goes out of scope, since the callback
    // holds a pointer to it.
    Mix_SetPostMix(nullptr, nullptr);
    if (!playing)
        throw SourceError(file, Mix_GetError());
    return std::move(tape.wave);
}

Wave slice(const Wave& wave, std::size_t first, std::size_t count) {
    return {wave.begin() + first, wave.begin() + first + count};
}

/// The sharpest corner in the wave, in dB. A click is a corner far sharper than the music's own.
double sharpestCorner(const Wave& wave) {
    Wave corners;
    for (std::size_t index = 2; index < wave.size(); ++index)
        corners.push_back({wave[index].left - 2 * wave[index - 1].left + wave[index - 2].left,
                           wave[index].right - 2 * wave[index - 1].right + wave[index - 2].right});
    return peak(corners);
}

class BuiltSounds : public testing::Test {
protected:
    void SetUp() override {
        // The disk driver runs as fast as it is told to.
        SDL_setenv("SDL_AUDIODRIVER", "disk", true);
        // SDL reads these variables when it opens the audio driver, so they must be set before
        // Mix_OpenAudioDevice. The output itself is discarded; the tests take their samples from
        // the mixer or from decoded chunks.
        SDL_setenv("SDL_DISKAUDIOFILE", "/dev/null", true);
        SDL_setenv("SDL_DISKAUDIODELAY", "1", true);
        // The final 0 allows no change of rate, format or channels, so samples arrive as append
        // expects.
        ASSERT_EQ(Mix_OpenAudioDevice(SampleRate, AUDIO_S16SYS, 2, 16384, nullptr, 0), 0) << Mix_GetError();
    }

    void TearDown() override {
        Mix_CloseAudio();
        SDL_Quit();
    }

    /// Calls check(mp3, seconds in its score) for each score in the folder.
    static void forEachSound(const char* folder, std::size_t expectedCount, const auto& check) {
        // Holds file contents, not names, so two scores built into identical MP3s count once: 8
        // scores with one such pair give 7 and fail the count.
        std::set<std::string> distinct;
        for (const Path& source : filesIn(Path(ART_DIR) / folder, ".score")) {
            SCOPED_TRACE(source.stem().string());
            const Path name = "Sound" / source.filename().replace_extension(".mp3");
            const Path mp3 = Path(ASSET_DIR) / "iphone" / name;
            EXPECT_TRUE(readFile(mp3) == readFile(Path(ASSET_DIR) / "iphonehd" / name));
            distinct.insert(readFile(mp3));
            check(mp3, parseScore(source, readFile(source)).seconds);
        }
        EXPECT_EQ(distinct.size(), expectedCount);
    }

    static std::string figures(const Path& mp3, const Wave& wave) {
        return fmt::format("{:24} {:5.2f} s  peak {:5.1f} dB  {:5.1f} LUFS", mp3.stem().string(),
                           double(wave.size()) / SampleRate, peak(wave), loudness(wave));
    }
};

// Checks the meter that the other tests rely on, and needs no audio device. A full-scale sine has
// a mean square of 0.5, and 10 · log10(0.5) is -3.01; the other channel stays silent and adds
// nothing.
TEST(Loudness, AFullScaleKilohertzInOneChannelReadsMinusThree) {
    Wave tone(framesIn(5));
    for (std::size_t index = 0; index < tone.size(); ++index)
        tone[index].left = std::sin(2 * std::numbers::pi * 997 * index / SampleRate);
    EXPECT_NEAR(loudness(tone), -3.01, 0.1);
}

TEST_F(BuiltSounds, MusicIsLevelAndLoopsWithoutGapOrClick) {
    forEachSound("music", 8, [](const Path& mp3, double seconds) {
        const std::size_t seam = framesIn(seconds), near = framesIn(0.02), edge = framesIn(0.002);
        // Records one full round plus the first 20 ms of the second, so the frame at index seam
        // should be the file's first frame again.
        const Wave played = recordLooping(mp3, seam + near);
        const Wave once = slice(played, 0, seam);
        EXPECT_GE(seconds, 20);
        EXPECT_LT(peak(once), Headroom);
        EXPECT_NEAR(loudness(once), MusicLoudness, 1);

        // Subtracts the start of the second round from the start of the first, in the left channel
        // only. A gap or a shift in time leaves a difference well above -70 dB.
        Wave drift = slice(played, 0, near);
        for (std::size_t index = 0; index < near; ++index)
            drift[index] = {drift[index].left - played[seam + index].left, 0};
        EXPECT_LT(peak(drift), -70) << "the second round does not start on the beat";

        // The lower of the peaks in the 2 ms before and after the seam, so silence on either side
        // is enough to fail: -12 and -60 give -60.
        const double quietest = std::min(peak(slice(played, seam - edge, edge)), peak(slice(played, seam, edge)));
        EXPECT_GT(quietest, -50) << "silence at the seam";

        // Four frames, two on each side, yield just the two corners that span the seam. They are
        // held against the sharpest corner in the 20 ms that follow, so bright music is allowed
        // sharper corners than soft music.
        const double corner = sharpestCorner(slice(played, seam - 2, 4));
        const double usual = sharpestCorner(slice(played, seam + 2, near - 2));
        EXPECT_LT(corner, usual) << "a click at the seam";
        fmt::print("{}  seam: level {:5.1f} dB, corner {:5.1f} dB against {:5.1f}\n", figures(mp3, once), quietest,
                   corner, usual);
    });
}

TEST_F(BuiltSounds, EffectsAreShortPromptSoftEdgedAndLevel) {
    forEachSound("effects", 19, [](const Path& mp3, double seconds) {
        const Wave wave = decodeEffect(mp3);
        // The decoded length must match the score to the frame. A failed ASSERT leaves only this
        // lambda, so the remaining effects are still checked.
        ASSERT_EQ(wave.size(), framesIn(seconds));
        EXPECT_LT(seconds, 2.5);
        EXPECT_LT(peak(wave), Headroom);
        EXPECT_NEAR(loudness(wave), EffectLoudness, 1.5);
        // The first 50 ms must come within 24 dB of the loudest point: with a peak of -6 dB, they
        // must reach above -30.
        EXPECT_GT(peak(slice(wave, 0, framesIn(0.05))), peak(wave) - 24) << "starts late";
        // Only the very first and last frames are measured, as a jump from or to silence there
        // would be heard as a click.
        EXPECT_LT(peak({wave.front(), wave.back()}), -50) << "starts or ends with a click";
        fmt::print("{}\n", figures(mp3, wave));
    });
}

} // namespace
} // namespace assets::sound
