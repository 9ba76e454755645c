// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The pen the game draws with. It never touches a screen: every call is recorded as one
// operation of a pen script, which the notebook plays later (or a test reads).

#include <cstdint>
#include <vector>

namespace gorlo {

struct Rgb {
    std::uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

inline constexpr Rgb black{0, 0, 0};
inline constexpr Rgb white{255, 255, 255};
inline constexpr Rgb red{255, 0, 0};
inline constexpr Rgb blue{0, 0, 255};
inline constexpr Rgb aqua{0, 255, 255};

// The four sound cues, named as the game names them.
enum class Cue : std::uint8_t { sonok, faute, songagne, perdu };
const char* cueName(Cue cue);

enum class OpKind : std::uint8_t {
    Color,         // color
    Move,          // x, y
    Line,          // x, y, width
    Pause,         // ms (in x)
    StartCue,      // cue
    ShowLabel3,    // the "Nouveau jeu" label appears
    HideLabel3,    // the "Nouveau jeu" label disappears
    RepaintLabels, // the title and credit labels are repainted at once
};

struct PenOp {
    OpKind kind = OpKind::Move;
    std::int32_t x = 0;
    std::int32_t y = 0;
    std::int32_t width = 0;
    Rgb color{};
    Cue cue{};
    friend bool operator==(const PenOp&, const PenOp&) = default;
};

using PenScript = std::vector<PenOp>;

class Pen {
  public:
    void positionner(std::int32_t posx, std::int32_t posy) { record({OpKind::Move, posx, posy}); }
    void deplacement(std::int32_t depx, std::int32_t depy, std::int32_t tail) {
        record({OpKind::Line, depx, depy, tail});
    }
    void delai(std::int32_t temps) { record({OpKind::Pause, temps}); }

    void setColor(Rgb color) { record({OpKind::Color, 0, 0, 0, color}); }
    void startCue(Cue cue) { record({OpKind::StartCue, 0, 0, 0, {}, cue}); }
    void showLabel3(bool shown) { record({shown ? OpKind::ShowLabel3 : OpKind::HideLabel3}); }
    void repaintLabels() { record({OpKind::RepaintLabels}); }

    const PenScript& script() const { return script_; }
    PenScript take() {
        PenScript out;
        out.swap(script_);
        return out;
    }
    void clear() { script_.clear(); }

  private:
    void record(const PenOp& op) { script_.push_back(op); }
    PenScript script_;
};

} // namespace gorlo
