// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "trace/trace_calls.h"

#include "core/alphabet.h"
#include "core/gallows.h"

#include <vector>

namespace gorlo::trace {

namespace {

Routine letterRoutine(std::string_view name, LetterRoutine letter) {
    return {name, false, 3, [letter](Game&, Pen& pen, const CallArguments& args) {
                letter(pen, args.numbers[0], args.numbers[1], args.numbers[2]);
            }};
}

// Every routine by its name: the letters and the figure's parts as the game's own tables list them.
std::vector<Routine> allRoutines() {
    std::vector<Routine> routines{
        Routine{"ecrirelettre", true, 3,
                [](Game&, Pen& pen, const CallArguments& args) {
                    ecrirelettre(pen, args.character, args.numbers[0], args.numbers[1], args.numbers[2]);
                }},
        letterRoutine("exclamation", exclamation),
    };
    for (const AlphabetLetter& letter : alphabet) {
        routines.push_back(letterRoutine(letter.routineName, letter.draw));
    }
    // The gallows reads and advances the game's own stage, as it does at a game start.
    routines.push_back(Routine{"boisdugorlo", false, 0, [](Game& game, Pen& pen, const CallArguments&) {
                                   boisdugorlo(pen, game.state().bois);
                               }});
    for (const FigurePart& part : figureParts) {
        routines.push_back(Routine{part.routineName, false, 0,
                                   [draw = part.draw](Game&, Pen& pen, const CallArguments&) { draw(pen); }});
    }
    // The dashes come with a word drawn as the game draws it.
    routines.push_back(
        Routine{"tirets", false, 0, [](Game& game, Pen& pen, const CallArguments&) { game.tirets(pen); }});
    routines.push_back(Routine{"positionner", false, 2, [](Game&, Pen& pen, const CallArguments& args) {
                                   pen.positionner(args.numbers[0], args.numbers[1]);
                               }});
    routines.push_back(Routine{"deplacement", false, 3, [](Game&, Pen& pen, const CallArguments& args) {
                                   pen.deplacement(args.numbers[0], args.numbers[1], args.numbers[2]);
                               }});
    routines.push_back(Routine{
        "delai", false, 1, [](Game&, Pen& pen, const CallArguments& args) { pen.delai(args.numbers[0]); }});
    return routines;
}

} // namespace

const Routine* findRoutine(std::string_view name) {
    static const std::vector<Routine> routines = allRoutines();
    for (const Routine& routine : routines) {
        if (routine.name == name) {
            return &routine;
        }
    }
    return nullptr;
}

} // namespace gorlo::trace
