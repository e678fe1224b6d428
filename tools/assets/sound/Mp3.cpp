/*
 * A whole wave is encoded in memory by LAME at variable bit rate: set up, encode, flush, then fill
 * in the header frame. That order matters, since the header describes the finished stream.
 */
#include "assets/sound/Mp3.h"

#include <lame/lame.h>

#include <memory>
#include <mutex>
#include <stdexcept>

namespace assets::sound {
namespace {

using Encoder = std::unique_ptr<lame_global_flags, decltype(&lame_close)>;

// Negative results are LAME's errors; others pass through, so that byte counts can be used
// directly.
int checked(int result) {
    if (result < 0)
        throw std::runtime_error("the MP3 encoder failed with code " + std::to_string(result));
    return result;
}

Encoder makeEncoder() {
    // LAME fills global tables as it starts.
    static std::mutex starting;
    const std::scoped_lock lock(starting);

    Encoder encoder(lame_init(), lame_close);
    if (!encoder)
        throw std::bad_alloc();
    lame_set_in_samplerate(encoder.get(), SampleRate);
    lame_set_out_samplerate(encoder.get(), SampleRate);
    lame_set_VBR(encoder.get(), vbr_default);
    lame_set_VBR_q(encoder.get(), 1);
    // Must come after the settings, which it checks and puts into effect.
    checked(lame_init_params(encoder.get()));
    return encoder;
}

} // namespace

std::string encodeMp3(const Wave& wave) {
    const Encoder encoder = makeEncoder();
    // For example, 48000 frames reserve 60000 + 14400 = 74400 bytes.
    std::vector<unsigned char> bytes(wave.size() * 5 / 4 + 2 * 7200); // LAME's worst case, and as much for the flush.
    // Reads the wave as plain floats, which needs each frame to be left then right with nothing
    // between.
    int size = checked(lame_encode_buffer_interleaved_ieee_float(encoder.get(), &wave.front().left, wave.size(),
                                                                 bytes.data(), bytes.size()));
    size += checked(lame_encode_flush(encoder.get(), bytes.data() + size, bytes.size() - size));
    lame_get_lametag_frame(encoder.get(), bytes.data(), size); // Over the blank frame that was left for it.
    return {bytes.begin(), bytes.begin() + size};
}

} // namespace assets::sound
