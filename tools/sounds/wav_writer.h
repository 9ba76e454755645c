// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Writes PCM samples as a complete RIFF WAVE file in one of the two chunk layouts the game ships.

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace gorlo::sound {

struct WavLayout {
    std::uint16_t channels = 2;
    std::uint32_t sampleRate = 44100;
    std::uint16_t bitsPerSample = 16;
    // The long layout: an 18-byte "fmt " (extension size 0) and, after "data", the metadata chunks
    // "LIST"/"INFO", "DISP", "bext" and "cart" that sound editors leave behind.
    bool withMetadata = false;
};

// `samples` are interleaved, one per channel per frame, in [-1, 1]; they are rounded, never dithered,
// so that the same samples always give the same bytes.
std::vector<std::uint8_t> encodeWav(const WavLayout& layout, std::span<const double> samples,
                                    std::string_view title);

} // namespace gorlo::sound
