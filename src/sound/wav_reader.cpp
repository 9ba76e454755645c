// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "sound/wav_reader.h"

#include <algorithm>
#include <optional>

namespace gorlo::sound {

namespace {

// Turns a WAVE file's bytes into a format, a chunk list and a view of the samples, or into the
// first error met. readWav checks the RIFF header, has walkChunks bound each chunk, then picks out
// "fmt " and "data" and checks the format before dividing by its block align. Each step relies on
// what the ones before it have proved, so their order matters.
constexpr std::size_t chunkHeaderSize = 8;
constexpr std::size_t riffHeaderSize = 12;
constexpr std::size_t pcmFormatSize = 16;

struct ErrorText {
    WavError error;
    std::string_view text;
};

constexpr ErrorText errorTexts[] = {
    {WavError::None, "no error"},
    {WavError::NotRiff, "not a RIFF file"},
    {WavError::NotWave, "a RIFF file that is not WAVE"},
    {WavError::RiffSizeTooLarge, "the RIFF header claims more bytes than the file holds"},
    {WavError::TruncatedChunkHeader, "the file ends inside a chunk header"},
    {WavError::ChunkOverrunsFile, "a chunk claims more bytes than the file holds"},
    {WavError::DuplicateFormat, "more than one \"fmt \" chunk"},
    {WavError::DuplicateData, "more than one \"data\" chunk"},
    {WavError::MissingFormat, "no \"fmt \" chunk"},
    {WavError::MissingData, "no \"data\" chunk"},
    {WavError::FormatTooShort, "the \"fmt \" chunk is shorter than 16 bytes"},
    {WavError::NotPcm, "the samples are not plain PCM"},
    {WavError::ZeroChannels, "the format has no channel"},
    {WavError::TooManyChannels, "the format has more channels than we play"},
    {WavError::BadSampleRate, "the sample rate is out of range"},
    {WavError::UnsupportedSampleSize, "the sample size is not 8, 16 or 32 bits"},
    {WavError::BlockAlignMismatch, "the block align does not match channels and sample size"},
    {WavError::ByteRateMismatch, "the byte rate does not match sample rate and block align"},
    {WavError::NoFrames, "the \"data\" chunk holds no whole frame"},
};

constexpr std::uint16_t supportedSampleSizes[] = {8, 16, 32};

// Built from single bytes, so neither the host's byte order nor the alignment of `p` matters:
// 0x44, 0xAC gives 0xAC44, which is 44100.
std::uint16_t le16(const std::uint8_t* p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}

// Each byte is widened before its shift: as a plain int, a top byte of 0x80 or more would be
// shifted into the sign bit.
std::uint32_t le32(const std::uint8_t* p) {
    return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
           static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

bool hasId(const std::uint8_t* p, std::string_view id) {
    return std::equal(id.begin(), id.end(), p);
}

WavFormat parseFormat(std::span<const std::uint8_t> payload) {
    const std::uint8_t* p = payload.data();
    return {le16(p), le16(p + 2), le32(p + 4), le32(p + 8), le16(p + 12), le16(p + 14)};
}

// For 16-bit stereo at 44100 Hz the block align must be 2 * 2 = 4 and the byte rate 44100 * 4 =
// 176400. A format that passes has at least one channel of at least one byte, so its block align
// is never 0 and readWav can divide by it.
WavError checkFormat(const WavFormat& f) {
    if (f.formatTag != pcmFormatTag)
        return WavError::NotPcm;
    if (f.channels == 0)
        return WavError::ZeroChannels;
    if (f.channels > maxChannels)
        return WavError::TooManyChannels;
    if (f.sampleRate < minSampleRate || f.sampleRate > maxSampleRate)
        return WavError::BadSampleRate;
    if (std::ranges::find(supportedSampleSizes, f.bitsPerSample) == std::end(supportedSampleSizes))
        return WavError::UnsupportedSampleSize;
    // Widened so that no product can wrap around.
    if (std::uint64_t{f.blockAlign} != std::uint64_t{f.channels} * (f.bitsPerSample / 8u))
        return WavError::BlockAlignMismatch;
    if (std::uint64_t{f.byteRate} != std::uint64_t{f.sampleRate} * f.blockAlign)
        return WavError::ByteRateMismatch;
    return WavError::None;
}

// Walks the chunks of the RIFF form's body, which starts at `begin` and ends at `end` of `file`.
WavError walkChunks(std::span<const std::uint8_t> file, std::size_t begin, std::size_t end,
                    std::vector<WavChunk>& chunks) {
    std::size_t at = begin;
    while (at < end) {
        if (end - at < chunkHeaderSize)
            return WavError::TruncatedChunkHeader;
        WavChunk chunk;
        std::copy_n(file.data() + at, 4, chunk.id.begin());
        chunk.size = le32(file.data() + at + 4);
        chunk.offset = at + chunkHeaderSize;
        // Subtracting keeps the test from wrapping where offset + size might; the check above has
        // made sure that the offset is not past `end`.
        if (chunk.size > end - chunk.offset)
            return WavError::ChunkOverrunsFile;
        chunks.push_back(chunk);
        // An odd-sized chunk is followed by a pad byte, which writers often forget at the very end.
        const std::size_t padded = std::size_t{chunk.size} + (chunk.size & 1u);
        // A 5-byte payload moves `at` on by 6, or by 5 when the form ends right after it. So `at`
        // never passes `end`, and the subtraction at the top of the loop can't wrap.
        at = chunk.offset + std::min(padded, end - chunk.offset);
    }
    return WavError::None;
}

} // namespace

std::string_view describe(WavError error) {
    for (const ErrorText& e : errorTexts) {
        if (e.error == error)
            return e.text;
    }
    return "unknown error";
}

WavResult readWav(std::span<const std::uint8_t> file) {
    WavResult result;
    // Clears what was gathered so far, so that no error comes back with a partial chunk list.
    auto fail = [&result](WavError error) {
        result.error = error;
        result.sound = {};
        return result;
    };

    if (file.size() < riffHeaderSize || !hasId(file.data(), "RIFF"))
        return fail(WavError::NotRiff);
    const std::uint32_t riffSize = le32(file.data() + 4);
    if (riffSize < 4 || !hasId(file.data() + 8, "WAVE"))
        return fail(WavError::NotWave);
    // The RIFF size leaves out the 8 bytes of its own header; the file is known to hold at least
    // 12, so the subtraction can't wrap. A smaller size is accepted, and the bytes after the form
    // are ignored.
    if (riffSize > file.size() - chunkHeaderSize)
        return fail(WavError::RiffSizeTooLarge);

    WavSound& sound = result.sound;
    if (WavError e = walkChunks(file, riffHeaderSize, chunkHeaderSize + riffSize, sound.chunks);
        e != WavError::None)
        return fail(e);

    std::optional<WavChunk> fmt, data;
    for (const WavChunk& chunk : sound.chunks) {
        if (chunk.name() == "fmt ") {
            if (fmt)
                return fail(WavError::DuplicateFormat);
            fmt = chunk;
        } else if (chunk.name() == "data") {
            if (data)
                return fail(WavError::DuplicateData);
            data = chunk;
        }
    }
    if (!fmt)
        return fail(WavError::MissingFormat);
    if (!data)
        return fail(WavError::MissingData);
    if (fmt->size < pcmFormatSize)
        return fail(WavError::FormatTooShort);

    sound.format = parseFormat(file.subspan(fmt->offset, pcmFormatSize));
    if (WavError e = checkFormat(sound.format); e != WavError::None)
        return fail(e);

    // Rounds down: 10 bytes at a block align of 4 make 2 frames, and the last 2 bytes are dropped.
    sound.frames = data->size / sound.format.blockAlign;
    if (sound.frames == 0)
        return fail(WavError::NoFrames);
    sound.samples = file.subspan(data->offset, sound.frames * sound.format.blockAlign);
    return result;
}

} // namespace gorlo::sound
