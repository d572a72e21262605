/*
 * Encodes one sound in memory: configure LAME, encode all samples in one call, flush what it still
 * holds, then overwrite the start of the result with the finished Info tag. The order matters,
 * since the tag describes the complete stream. Each failure sets the error and returns no bytes.
 */
#include "tools/soundgen/mp3.h"

#include <lame/lame.h>

#include <memory>

namespace soundgen {

std::vector<unsigned char> encodeMp3(const Sound& sound, std::string& error) {
    // The deleter closes the encoder on every return path.
    std::unique_ptr<lame_global_flags, int (*)(lame_global_flags*)> lame(lame_init(), lame_close);
    const bool stereo = sound.stereo();
    if (!lame) {
        error = "lame_init failed";
        return {};
    }
    lame_set_in_samplerate(lame.get(), kRate);
    lame_set_out_samplerate(lame.get(), kRate);
    lame_set_num_channels(lame.get(), stereo ? 2 : 1);
    lame_set_mode(lame.get(), stereo ? JOINT_STEREO : MONO);
    lame_set_brate(lame.get(), stereo ? 160 : 96);
    lame_set_quality(lame.get(), 5);
    lame_set_bWriteVbrTag(lame.get(), 1);
    lame_set_write_id3tag_automatic(lame.get(), 0);
    if (lame_init_params(lame.get()) < 0) {
        error = "LAME refuses the parameters";
        return {};
    }
    const int frames = static_cast<int>(sound.frames());
    // LAME's worst-case size for one call: a second at 44100 Hz reserves 62325 bytes. The flush
    // shares this space, so it is told just what remains.
    std::vector<unsigned char> out(static_cast<std::size_t>(1.25 * frames + 7200));
    // A mono sound has an empty right channel, so the left pointer is passed twice.
    const float* right = stereo ? sound.right.data() : sound.left.data();
    int written = lame_encode_buffer_ieee_float(lame.get(), sound.left.data(), right, frames, out.data(),
                                                static_cast<int>(out.size()));
    if (written < 0) {
        error = "LAME cannot encode (" + std::to_string(written) + ")";
        return {};
    }
    const int flushed = lame_encode_flush(lame.get(), out.data() + written, int(out.size()) - written);
    if (flushed < 0) {
        error = "LAME cannot flush";
        return {};
    }
    out.resize(static_cast<std::size_t>(written + flushed));
    // LAME left room for the Info tag in the first frame; fill it in now that the totals are known.
    unsigned char tag[2880];
    const std::size_t tagSize = lame_get_lametag_frame(lame.get(), tag, sizeof tag);
    if (tagSize == 0 || tagSize > out.size()) {
        error = "LAME made no Info tag";
        return {};
    }
    std::copy(tag, tag + tagSize, out.begin());
    return out;
}

}  // namespace soundgen
