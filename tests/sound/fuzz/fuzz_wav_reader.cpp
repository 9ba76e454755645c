// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Any byte string must give the reader a sound or an error, and a sound must lie inside the input.

#include "sound/wav_reader.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const std::uint8_t> file(data, size);
    const gorlo::sound::WavResult result = gorlo::sound::readWav(file);
    if (!result.ok()) {
        if (gorlo::sound::describe(result.error).empty())
            std::abort();
        return 0;
    }
    const gorlo::sound::WavSound& sound = result.sound;
    const bool inside =
        sound.samples.data() >= data && sound.samples.data() + sound.samples.size() <= data + size;
    const bool wholeFrames =
        sound.frames > 0 && sound.samples.size() == sound.frames * sound.format.blockAlign;
    if (!inside || !wholeFrames || sound.format.channels == 0)
        std::abort();
    // Touch every sample so that the sanitizer sees any read out of bounds.
    unsigned sum = 0;
    for (std::uint8_t b : sound.samples)
        sum += b;
    for (const gorlo::sound::WavChunk& chunk : sound.chunks) {
        if (chunk.offset > size || chunk.size > size - chunk.offset)
            std::abort();
    }
    asm volatile("" : : "r"(sum));
    return 0;
}
