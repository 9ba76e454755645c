/*
 * Turns a drawing routine's name into something that can be run with a game, a pen and a list of
 * parsed arguments. The routines have different signatures, so small templates and captureless
 * lambdas adapt them to one common form, held in a constant table. findRoutine searches that table
 * and hands out a pointer to an entry. A caller must compare its arguments with the entry's
 * character flag and number count before running it, because the adapters index the numbers
 * without checking.
 */
#include "trace_calls.h"

#include "alphabet.h"
#include "gallows.h"

#include <array>

namespace gorlo::trace {

namespace {

using LetterRoutine = void (*)(Pen&, std::int32_t, std::int32_t, std::int32_t);

// The letter is a template argument rather than a captured value, so each instantiation is a plain
// function. It reads numbers[0] to numbers[2] unchecked, which is why the entries using it declare
// 3 numbers.
template <LetterRoutine letter> void runLetter(Game&, Pen& pen, const CallArguments& args) {
    letter(pen, args.numbers[0], args.numbers[1], args.numbers[2]);
}

// For routines that need nothing but the pen; the game and the arguments are dropped, hence the
// count 0 in their entries.
template <void (*part)(Pen&)> void runPart(Game&, Pen& pen, const CallArguments&) {
    part(pen);
}

// Every element is spelled Routine{...} because std::array deduces both its element type and its
// size from them. The count in an entry must cover the highest index its adapter reads:
// "positionner" reads numbers[1], so it declares 2.
const std::array routines{
    Routine{"ecrirelettre", true, 3,
            [](Game&, Pen& pen, const CallArguments& args) {
                ecrirelettre(pen, args.character, args.numbers[0], args.numbers[1], args.numbers[2]);
            }},
    Routine{"exclamation", false, 3, runLetter<exclamation>},
    Routine{"lettreA", false, 3, runLetter<lettreA>},
    Routine{"lettreb", false, 3, runLetter<lettreb>},
    Routine{"lettrec", false, 3, runLetter<lettrec>},
    Routine{"lettreD", false, 3, runLetter<lettreD>},
    Routine{"lettreE", false, 3, runLetter<lettreE>},
    Routine{"lettreF", false, 3, runLetter<lettreF>},
    Routine{"lettreG", false, 3, runLetter<lettreG>},
    Routine{"lettreH", false, 3, runLetter<lettreH>},
    Routine{"lettreI", false, 3, runLetter<lettreI>},
    Routine{"lettreJ", false, 3, runLetter<lettreJ>},
    Routine{"lettreK", false, 3, runLetter<lettreK>},
    Routine{"lettreL", false, 3, runLetter<lettreL>},
    Routine{"lettreM", false, 3, runLetter<lettreM>},
    Routine{"lettreN", false, 3, runLetter<lettreN>},
    Routine{"lettreO", false, 3, runLetter<lettreO>},
    Routine{"lettrep", false, 3, runLetter<lettrep>},
    Routine{"lettreQ", false, 3, runLetter<lettreQ>},
    Routine{"lettreR", false, 3, runLetter<lettreR>},
    Routine{"lettreS", false, 3, runLetter<lettreS>},
    Routine{"lettreT", false, 3, runLetter<lettreT>},
    Routine{"lettreU", false, 3, runLetter<lettreU>},
    Routine{"lettreV", false, 3, runLetter<lettreV>},
    Routine{"lettreW", false, 3, runLetter<lettreW>},
    Routine{"lettreX", false, 3, runLetter<lettreX>},
    Routine{"lettreY", false, 3, runLetter<lettreY>},
    Routine{"lettreZ", false, 3, runLetter<lettreZ>},
    // The gallows reads and advances the game's own stage, as it does at a game start.
    Routine{"boisdugorlo", false, 0,
            [](Game& game, Pen& pen, const CallArguments&) { boisdugorlo(pen, game.state().bois); }},
    Routine{"tetegorlo", false, 0, runPart<tetegorlo>},
    Routine{"cougorlo", false, 0, runPart<cougorlo>},
    Routine{"brasgauchegorlo", false, 0, runPart<brasgauchegorlo>},
    Routine{"brasdroitgorlo", false, 0, runPart<brasdroitgorlo>},
    Routine{"troncgorlo", false, 0, runPart<troncgorlo>},
    Routine{"piedgauchegorlo", false, 0, runPart<piedgauchegorlo>},
    Routine{"pieddroitgorlo", false, 0, runPart<pieddroitgorlo>},
    // The dashes come with a word drawn as the game draws it.
    Routine{"tirets", false, 0, [](Game& game, Pen& pen, const CallArguments&) { game.tirets(pen); }},
    Routine{"positionner", false, 2,
            [](Game&, Pen& pen, const CallArguments& args) {
                pen.positionner(args.numbers[0], args.numbers[1]);
            }},
    Routine{"deplacement", false, 3,
            [](Game&, Pen& pen, const CallArguments& args) {
                pen.deplacement(args.numbers[0], args.numbers[1], args.numbers[2]);
            }},
    Routine{"delai", false, 1,
            [](Game&, Pen& pen, const CallArguments& args) { pen.delai(args.numbers[0]); }},
};

} // namespace

const Routine* findRoutine(std::string_view name) {
    // Taken by reference, since the address of a copy would dangle after the return.
    for (const Routine& routine : routines) {
        if (routine.name == name) {
            return &routine;
        }
    }
    return nullptr;
}

} // namespace gorlo::trace
