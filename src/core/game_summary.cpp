// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/game_summary.h"

#include <algorithm>

namespace gorlo {

namespace {

constexpr std::int32_t errorsAllowed = 7;
constexpr std::size_t positionSlots = 10;

// Letters of the game are capitals "A" to "Z": one byte each in UTF-8.
char ascii(char16_t ch) {
    return ch >= u'A' && ch <= u'Z' ? static_cast<char>(ch) : '?';
}

std::string word(const GameState& s) {
    std::string out;
    for (const char16_t ch : s.mot) {
        out += ascii(ch);
    }
    return out;
}

// The word as the notebook shows it: a found letter stands in its position's slot, a dash elsewhere.
// The dash is written as a word: speech reads "_" as punctuation, or not at all.
std::string wordSoFar(const GameState& s) {
    const std::size_t length = std::min(s.mot.size(), positionSlots);
    std::string out;
    for (std::size_t k = 0; k < length; ++k) {
        const char16_t found = s.errSlot(firstPositionSlot + static_cast<int>(k));
        if (k > 0) {
            out += ' ';
        }
        if (found == emptySlot) {
            out += "tiret";
        } else {
            out += ascii(found);
        }
    }
    return out;
}

std::string wrongLetters(const GameState& s) {
    const std::int32_t count = std::clamp(s.nberreur, 0, errorsAllowed);
    if (count == 0) {
        return "Aucune lettre fausse.";
    }
    std::string out = "Lettres fausses : ";
    for (std::int32_t n = 0; n < count; ++n) {
        if (n > 0) {
            out += ", ";
        }
        out += ascii(s.errSlot(levelSlot[static_cast<std::size_t>(n)]));
    }
    return out + '.';
}

std::string errors(const GameState& s) {
    const std::int32_t count = std::clamp(s.nberreur, 0, errorsAllowed);
    return std::to_string(count) + (count > 1 ? " erreurs" : " erreur") + " sur " +
           std::to_string(errorsAllowed) + '.';
}

} // namespace

std::string gameSummary(const GameState& s) {
    if (s.mot.empty()) {
        return "La partie va commencer.";
    }
    if (s.recommencer) {
        if (s.nberreur >= errorsAllowed) {
            return "Perdu ! Le mot était " + word(s) + ". F2 pour rejouer.";
        }
        return "Gagné ! Le mot était " + word(s) + ", trouvé avec " + errors(s) + " F2 pour rejouer.";
    }
    const std::string length = "Mot de " + std::to_string(s.mot.size()) + " lettres : " + wordSoFar(s) + '.';
    if (s.gains == 0 && s.nberreur == 0) {
        return "Nouvelle partie. " + length;
    }
    return length + ' ' + wrongLetters(s) + ' ' + errors(s);
}

std::string gameAnnouncement(const GameState& before, const GameState& after) {
    const bool sameGame = !after.mot.empty() && after.mot == before.mot && !before.recommencer;
    if (sameGame && after.nberreur == before.nberreur + 1 && after.gains == before.gains) {
        return "Mauvaise lettre : " + std::string(1, ascii(after.ltrtemp)) + ". " + gameSummary(after);
    }
    if (sameGame && after.gains > before.gains && after.nberreur == before.nberreur) {
        return "Bonne lettre : " + std::string(1, ascii(after.ltrtemp)) + ". " + gameSummary(after);
    }
    // A game's start, or whatever else a drawing left: the whole state.
    return gameSummary(after);
}

} // namespace gorlo
