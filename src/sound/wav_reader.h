// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Reads a RIFF WAVE file held in memory: the PCM format from "fmt ", the samples of "data", and the
// list of chunks as they stand. Any byte string gives either a sound or an error, never a read past
// its end, so the reader can be trusted with data it did not write.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

namespace gorlo::sound {

enum class WavError : std::uint8_t {
    None,
    NotRiff,              // no "RIFF" header
    NotWave,              // a RIFF form of another type
    RiffSizeTooLarge,     // the RIFF header claims more bytes than there are
    TruncatedChunkHeader, // bytes left over that cannot hold a chunk header
    ChunkOverrunsFile,    // a chunk claims more bytes than its RIFF form holds
    DuplicateFormat,      // two "fmt " chunks
    DuplicateData,        // two "data" chunks
    MissingFormat,        // no "fmt " chunk
    MissingData,          // no "data" chunk
    FormatTooShort,       // "fmt " shorter than the 16 bytes of PCM
    NotPcm,               // a format tag other than 1
    ZeroChannels,
    TooManyChannels,
    BadSampleRate,
    UnsupportedSampleSize,
    BlockAlignMismatch, // block align is not channels times bytes per sample
    ByteRateMismatch,   // byte rate is not rate times block align
    NoFrames,           // "data" holds not even one whole frame
};

// A short English sentence for logs and test failures.
std::string_view describe(WavError error);

inline constexpr std::uint16_t pcmFormatTag = 1;
inline constexpr std::uint16_t maxChannels = 8;
inline constexpr std::uint32_t minSampleRate = 1000;
inline constexpr std::uint32_t maxSampleRate = 384000;

struct WavFormat {
    std::uint16_t formatTag = 0;
    std::uint16_t channels = 0;
    std::uint32_t sampleRate = 0;
    std::uint32_t byteRate = 0;
    std::uint16_t blockAlign = 0;
    std::uint16_t bitsPerSample = 0;
};

struct WavChunk {
    std::array<char, 4> id{};
    std::uint32_t size = 0; // as written in its header, without the pad byte
    std::size_t offset = 0; // where its payload starts in the file
    std::string_view name() const { return {id.data(), id.size()}; }
};

struct WavSound {
    WavFormat format;
    // Whole frames only: a partial frame at the end of "data" is left out.
    std::span<const std::uint8_t> samples;
    std::size_t frames = 0;
    // Every chunk inside the RIFF form, in file order.
    std::vector<WavChunk> chunks;
};

struct WavResult {
    WavError error = WavError::None;
    WavSound sound; // meaningful only without error
    bool ok() const { return error == WavError::None; }
};

// The samples of the result point into `file`, which must outlive them.
WavResult readWav(std::span<const std::uint8_t> file);

} // namespace gorlo::sound
