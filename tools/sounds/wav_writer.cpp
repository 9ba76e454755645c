// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "sounds/wav_writer.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace gorlo::sound {

namespace {

// Fixed so that the files do not change from one build to the next.
constexpr std::string_view originDate = "2024-01-01";
constexpr std::string_view originTime = "00:00:00";
constexpr std::string_view software = "GORLO sound generator";

class ByteWriter {
  public:
    void u8(std::uint8_t v) { bytes_.push_back(v); }
    void u16(std::uint16_t v) {
        u8(static_cast<std::uint8_t>(v));
        u8(static_cast<std::uint8_t>(v >> 8));
    }
    void u32(std::uint32_t v) {
        u16(static_cast<std::uint16_t>(v));
        u16(static_cast<std::uint16_t>(v >> 16));
    }
    void text(std::string_view s) { bytes_.insert(bytes_.end(), s.begin(), s.end()); }
    // A text field of fixed width, padded with NULs (and cut if too long).
    void field(std::string_view s, std::size_t width) {
        text(s.substr(0, width));
        zeros(width - std::min(width, s.size()));
    }
    void zeros(std::size_t n) { bytes_.insert(bytes_.end(), n, 0); }
    void bytes(std::span<const std::uint8_t> b) { bytes_.insert(bytes_.end(), b.begin(), b.end()); }
    // A chunk: its id, its size, its payload and the pad byte RIFF asks after an odd size.
    void chunk(std::string_view id, const ByteWriter& payload) {
        text(id);
        u32(static_cast<std::uint32_t>(payload.bytes_.size()));
        bytes(payload.bytes_);
        if (payload.bytes_.size() % 2 != 0)
            u8(0);
    }
    const std::vector<std::uint8_t>& get() const { return bytes_; }

  private:
    std::vector<std::uint8_t> bytes_;
};

ByteWriter formatChunk(const WavLayout& l) {
    const auto blockAlign = static_cast<std::uint16_t>(l.channels * (l.bitsPerSample / 8));
    ByteWriter w;
    w.u16(1);
    w.u16(l.channels);
    w.u32(l.sampleRate);
    w.u32(l.sampleRate * blockAlign);
    w.u16(blockAlign);
    w.u16(l.bitsPerSample);
    if (l.withMetadata)
        w.u16(0);
    return w;
}

ByteWriter dataChunk(const WavLayout& l, std::span<const double> samples) {
    ByteWriter w;
    for (double s : samples) {
        const double x = std::clamp(s, -1.0, 1.0);
        if (l.bitsPerSample == 8)
            w.u8(static_cast<std::uint8_t>(128 + std::lround(x * 127)));
        else
            w.u16(static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(x * 32767))));
    }
    return w;
}

ByteWriter infoList(std::string_view title) {
    ByteWriter info;
    info.text("INFO");
    ByteWriter name;
    name.text(title);
    name.u8(0);
    info.chunk("INAM", name);
    ByteWriter tool;
    tool.text(software);
    tool.u8(0);
    info.chunk("ISFT", tool);
    return info;
}

ByteWriter display(std::string_view title) {
    ByteWriter w;
    w.u32(1); // plain text
    w.text("GORLO ");
    w.text(title);
    w.u8(0);
    return w;
}

// Broadcast WAVE extension, version 0: fixed fields then the coding history.
ByteWriter broadcast(const WavLayout& l, std::string_view title) {
    ByteWriter w;
    w.field(title, 256); // description
    w.field(software, 32);
    w.field(title, 32); // originator reference
    w.field(originDate, 10);
    w.field(originTime, 8);
    w.u32(0); // time reference, low and high words
    w.u32(0);
    w.u16(0); // version
    w.zeros(64 + 190);
    w.text("A=PCM,F=" + std::to_string(l.sampleRate) + ",W=" + std::to_string(l.bitsPerSample) +
           ",M=" + (l.channels == 2 ? "stereo" : "mono") + ",T=generated\r\n");
    return w;
}

// Radio traffic cart chunk, version 1.01.
ByteWriter cart(std::string_view title) {
    ByteWriter w;
    w.field("0101", 4);
    w.field(title, 64);      // title
    w.field("GORLO", 64);    // artist
    w.field(title, 64);      // cut number
    w.zeros(64 * 3);         // client, category, classification
    w.zeros(64);             // out cue
    w.field(originDate, 10); // start date and time
    w.field(originTime, 8);
    w.field("2099-12-31", 10); // end date and time
    w.field("23:59:59", 8);
    w.field(software, 64);
    w.field("1.0", 64);
    w.zeros(64);    // user text
    w.u32(0);       // level reference
    w.zeros(8 * 8); // post timers
    w.zeros(276);   // reserved
    w.zeros(1024);  // address
    w.text(title);  // tag text
    return w;
}

} // namespace

std::vector<std::uint8_t> encodeWav(const WavLayout& layout, std::span<const double> samples,
                                    std::string_view title) {
    ByteWriter form;
    form.text("WAVE");
    form.chunk("fmt ", formatChunk(layout));
    form.chunk("data", dataChunk(layout, samples));
    if (layout.withMetadata) {
        form.chunk("LIST", infoList(title));
        form.chunk("DISP", display(title));
        form.chunk("bext", broadcast(layout, title));
        form.chunk("cart", cart(title));
    }
    ByteWriter file;
    file.chunk("RIFF", form);
    return file.get();
}

} // namespace gorlo::sound
