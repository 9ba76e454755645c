// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/words.h"

#include <limits>

namespace gorlo {

namespace {

std::uint64_t entropySeed() {
    std::random_device device;
    const std::uint64_t high = device();
    return (high << 32) | device();
}

} // namespace

WordDraw::WordDraw() : engine_(entropySeed()) {}

WordDraw::WordDraw(std::uint64_t seed) : engine_(seed) {}

void WordDraw::seed(std::uint64_t value) {
    engine_.seed(value);
}

// The engine's output is fixed by the standard, so a seed gives the same words on every standard
// library; the distributions are not, hence this rejection sampling of our own.
std::uint32_t WordDraw::Random(std::uint32_t n) {
    if (n == 0) {
        return 0;
    }
    constexpr std::uint64_t top = std::numeric_limits<std::uint64_t>::max();
    // 2^64 mod n: the values above the last whole run of n would favour the small results.
    const std::uint64_t leftover = (top % n + 1) % n;
    const std::uint64_t lastFair = top - leftover;
    std::uint64_t value = engine_();
    while (value > lastFair) {
        value = engine_();
    }
    return static_cast<std::uint32_t>(value % n);
}

void WordDraw::force(std::u16string word) {
    forced_ += word;
    forced_ += u'\0';
}

std::optional<std::u16string> WordDraw::takeForced() {
    const auto end = forced_.find(u'\0');
    if (end == std::u16string::npos) {
        return std::nullopt;
    }
    std::u16string word = forced_.substr(0, end);
    forced_.erase(0, end + 1);
    return word;
}

} // namespace gorlo
