// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/words.h"

namespace gorlo {

// Slot 22 of every list stays empty: a draw that lands there is simply drawn again.
// One row of ten slots per line (five for the long words), so a word's slot can be read off.
// clang-format off
const WordList easyWords{
    "LEGO", "BLOC", "ETAT", "DATE", "PIED", "BORD", "MARS", "MODE", "CODE", "SEC",
    "FEU",  "CLE",  "DRAP", "MOT",  "BON",  "TOM",  "FER",  "FOI",  "AIR",  "AISE",
    "OEIL", "",     "LIEU", "LOT",  "ANNE", "SAM",  "LAIT", "AGE",  "GAZ",  "SAC",
    "POIS", "POIL", "PILE", "SOIR", "VIE",  "VOL",  "CAFE", "ABRI", "ABUS", "BRIS",
    "LIT",  "BRU",  "CAID", "KRAK", "ELAN", "TIC",  "TIAN", "TUB",  "URNE", "VASE",
};

// Words must stay plain ASCII capitals, since toWord() in game_word.cpp widens them one byte at a
// time and an accented letter in UTF-8 would become two characters.
const WordList mediumWords{
    "FOLVA",   "ARTISTE", "ESAIE",   "GRACE",   "DANIEL",  "COCON",   "SOEUR",   "PROJET",  "VENDRE",  "PORTE",
    "WHISKY",  "EBOLA",   "DRAPEAU", "MOTEUR",  "JETON",   "AMBRE",   "CATABLE", "JURISTE", "NATUREL", "VITRE",
    "SYSTEME", "",        "SOURIS",  "HABIT",   "TABLEAU", "PELAGIE", "BOUCHE",  "ARGENT",  "FENETRE", "MOUCHE",
    "ALUMINE", "AMOUR",   "AVOCAT",  "ECRAN",   "SOIREE",  "OUTIL",   "AMIDON",  "BAMBARA", "MEMOIRE", "CLAVIER",
    "CANOE",   "CLAQUE",  "ABEILLE", "CANON",   "PIGEON",  "MOUTON",  "CHEVAL",  "CHIOT",   "OISEAU",  "HERNIT",
};

// Ten letters is the limit: tirets() draws at most ten dashes and the layout has ten letter cells.
const WordList hardWords{
    "TELEVISION", "EMMANUEL",   "PARAPLUIE",  "CHAUSSURE",  "FERDINAND",
    "GOUACHE",    "GOYAVIER",   "HALLEBARDE", "HALOGENE",   "PRINCESSE",
    "HYDROPHOBE", "INFLEXION",  "INFLATION",  "JONCTURE",   "JOYSTICK",
    "TELEPHONE",  "KERMESSE",   "LEVITATION", "HEXAGONE",   "HOLOCAUSTE",
    "INSTITUT",   "",           "BERTRAND",   "LOGITHEQUE", "QUOTIDIEN",
    "DECODEUR",   "POUSSIERE",  "CONCEPTION", "PROGRAMME",  "PRONOSTIC",
    "ORDINATEUR", "PSYCHISME",  "RAFFINERIE", "IMMEUBLE",   "HISTORIQUE",
    "RANDONNEE",  "RAYONNANT",  "MAYONNAISE", "MILITAIRE",  "MILITANT",
    "MITONNER",   "FAUTEUIL",   "PINGOUIN",   "POLITIQUE",  "FANTAISIE",
    "GROSEILLE",  "HECTOMETRE", "AUBERGINE",  "RHINOCEROS", "SOCQUETTE",
};
// clang-format on

namespace {

// Must equal the size of WordList, as both the slot ranges and the split of the joined lists rest
// on it.
constexpr int slotsPerList = 50;

// "Aléatoire" reads the three lists end to end, easy first.
const WordList* listOf(Level level, int& s) {
    switch (level) {
    case Level::facile:
        return &easyWords;
    case Level::moyen:
        return &mediumWords;
    case Level::difficile:
        return &hardWords;
    case Level::aleatoire: {
        const WordList* lists[] = {&easyWords, &mediumWords, &hardWords};
        // Slots count from 1, hence the minus one: slot 50 gives 49 / 50 = 0, the easy list, and
        // slot 51 gives 1, the medium list.
        const int list = (s - 1) / slotsPerList;
        // Changes the caller's s into a slot of the chosen list: 72 becomes 72 - 50 = 22, the
        // empty slot of the medium list.
        s -= list * slotsPerList;
        return lists[list];
    }
    }
    // Reached only by a value outside the four levels; slotWord() turns it into an empty view.
    return nullptr;
}

} // namespace

int slotCount(Level level) {
    return level == Level::aleatoire ? 3 * slotsPerList : slotsPerList;
}

std::string_view slotWord(Level level, int s) {
    // Checked before listOf(), whose division would otherwise index past its three lists.
    if (s < 1 || s > slotCount(level)) {
        return {};
    }
    const WordList* list = listOf(level, s);
    // Here s lies between 1 and 50 even for a joined slot, because listOf() has already reduced
    // it.
    return list ? (*list)[s - 1] : std::string_view{};
}

// With several buttons checked the first one wins. With none, choixmots() returns without drawing
// a word.
std::optional<Level> LevelButtons::selected() const {
    if (niveau1) {
        return Level::facile;
    }
    if (niveau2) {
        return Level::moyen;
    }
    if (niveau3) {
        return Level::difficile;
    }
    if (Niveau4) {
        return Level::aleatoire;
    }
    return std::nullopt;
}

// Writes all four flags, so the previous choice is cleared and selected() returns this level.
void LevelButtons::select(Level level) {
    niveau1 = level == Level::facile;
    niveau2 = level == Level::moyen;
    niveau3 = level == Level::difficile;
    Niveau4 = level == Level::aleatoire;
}

} // namespace gorlo
