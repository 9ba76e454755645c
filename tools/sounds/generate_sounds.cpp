// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Synthesises the game's four sound cues and writes them as WAVE files into the folder given.
// With --seeds, writes instead a few tiny files of both layouts for the reader's fuzz test.
//
// The output depends on nothing but this code, so that a build always embeds the same sounds.

#include "sounds/cue_recipes.h"
#include "sounds/mastering.h"
#include "sounds/synth.h"
#include "sounds/wav_writer.h"

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using namespace gorlo::sound;

namespace {

bool writeFile(const fs::path& path, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out) {
        std::fprintf(stderr, "generate_sounds: cannot write %s\n", path.string().c_str());
        return false;
    }
    return true;
}

Mix render(const CueRecipe& recipe) {
    Mix mix(recipe.frames, recipe.layout.channels, recipe.layout.sampleRate);
    for (const Note& note : recipe.notes)
        mix.add(note);
    applyFades(mix.samples(), mix.channels(), mix.sampleRate(), recipe.fadeIn, recipe.fadeOut);
    return mix;
}

int writeCues(const fs::path& dir) {
    std::vector<Mix> mixes;
    for (const CueRecipe& recipe : cueRecipes())
        mixes.push_back(render(recipe));

    // The references peak at the target; the long cues may be no louder than the quietest of them.
    double referenceLoudness = 1;
    for (std::size_t i = 0; i < mixes.size(); ++i) {
        if (cueRecipes()[i].loudness != Loudness::Reference)
            continue;
        Mix& mix = mixes[i];
        const Levels before = measure(mix.samples(), mix.channels(), mix.sampleRate());
        scale(mix.samples(), targetPeak / before.peak);
        const Levels after = measure(mix.samples(), mix.channels(), mix.sampleRate());
        referenceLoudness = std::min(referenceLoudness, after.loudness);
    }
    for (std::size_t i = 0; i < mixes.size(); ++i) {
        if (cueRecipes()[i].loudness != Loudness::Matched)
            continue;
        Mix& mix = mixes[i];
        const Levels before = measure(mix.samples(), mix.channels(), mix.sampleRate());
        scale(mix.samples(), std::min(targetPeak / before.peak, referenceLoudness / before.loudness));
    }

    for (std::size_t i = 0; i < mixes.size(); ++i) {
        const CueRecipe& recipe = cueRecipes()[i];
        const Levels levels = measure(mixes[i].samples(), mixes[i].channels(), mixes[i].sampleRate());
        std::printf("%-9s peak %.3f loudness %.3f\n", std::string(recipe.resource).c_str(), levels.peak,
                    levels.loudness);
        std::string title(recipe.resource);
        std::ranges::transform(title, title.begin(), [](unsigned char c) { return std::tolower(c); });
        if (!writeFile(dir / (std::string(recipe.resource) + ".wav"),
                       encodeWav(recipe.layout, mixes[i].samples(), title)))
            return 1;
    }
    return 0;
}

// Small files that the fuzzer mutates: a few frames in each layout the game ships.
int writeSeeds(const fs::path& dir) {
    const std::vector<double> ramp = {0.0, 0.25, -0.5, 0.75, -1.0, 0.5, 0.0, 0.1};
    int index = 0;
    for (const CueRecipe& recipe : cueRecipes()) {
        std::vector<double> samples;
        for (std::size_t f = 0; f < 3 + static_cast<std::size_t>(index); ++f) {
            for (unsigned c = 0; c < recipe.layout.channels; ++c)
                samples.push_back(ramp[(f + c) % ramp.size()]);
        }
        std::string title(recipe.resource);
        if (!writeFile(dir / ("seed-" + title + ".wav"), encodeWav(recipe.layout, samples, "s")))
            return 1;
        ++index;
    }
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    const bool seeds = argc == 3 && std::string(argv[1]) == "--seeds";
    if (argc != 2 && !seeds) {
        std::fprintf(stderr, "usage: generate_sounds [--seeds] OUTPUT_DIR\n");
        return 2;
    }
    const fs::path dir = argv[argc - 1];
    std::error_code error;
    fs::create_directories(dir, error);
    if (error) {
        std::fprintf(stderr, "generate_sounds: cannot create %s\n", dir.string().c_str());
        return 1;
    }
    return seeds ? writeSeeds(dir) : writeCues(dir);
}
