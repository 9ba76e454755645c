// SPDX-FileCopyrightText: 2026 The GORLO developers
// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/gallows.h"

#include "core/layout.h"

#include <algorithm>
#include <array>

namespace gorlo {

namespace {

constexpr std::int32_t gallowsWidth = 3;
constexpr std::int32_t figureWidth = 2;

struct Point {
    std::int32_t x;
    std::int32_t y;
};

// How a gallows stage begins: most go on from the corner where the last one stopped.
enum class StageStart { fromCorner, penDown, pauseThenPenDown };

// One straight run of the gallows, grown a pixel per step from `from` to `to`, both included.
struct Stage {
    StageStart start;
    Point from;
    Point to;
};

const std::array<Stage, 7> gallowsStages{{
    {StageStart::penDown, {10, 445}, {10, 490}},         // base frame, left side, downwards
    {StageStart::fromCorner, {10, 490}, {180, 490}},     // base frame, bottom
    {StageStart::fromCorner, {180, 490}, {180, 445}},    // base frame, right side, upwards
    {StageStart::fromCorner, {180, 445}, {10, 445}},     // base frame, top, back to the first corner
    {StageStart::pauseThenPenDown, {70, 445}, {70, 20}}, // the post
    {StageStart::fromCorner, {70, 20}, {230, 20}},       // the beam
    {StageStart::fromCorner, {230, 20}, {230, 53}},      // the rope, down to the top of the head
}};

constexpr std::int32_t pauseBeforePost = 20;

std::int32_t towards(std::int32_t from, std::int32_t to) {
    return from < to ? 1 : (from > to ? -1 : 0);
}

void step(Pen& pen, Point p, std::int32_t width) {
    pen.deplacement(p.x, p.y, width);
    pen.delai(pacing::d);
}

// A limb follows a path x -> (x, y(x)) or, for the neck and trunk, y -> (230, y).
struct Limb {
    std::int32_t from;
    std::int32_t to;
    Point (*at)(std::int32_t);
};

constexpr std::int32_t centre = 230;

const Limb neck{103, 133, [](std::int32_t y) { return Point{centre, y}; }};
const Limb leftArm{130, 230, [](std::int32_t x) { return Point{x, 64 + R(3 * x, 10)}; }};
const Limb rightArm{330, 230, [](std::int32_t x) { return Point{x, 202 - R(3 * x, 10)}; }};
const Limb trunk{133, 280, [](std::int32_t y) { return Point{centre, y}; }};
const Limb leftLeg{230, 180, [](std::int32_t x) { return Point{x, 786 - R(11 * x, 5)}; }};
const Limb rightLeg{230, 280, [](std::int32_t x) { return Point{x, R(11 * x, 5) - 226}; }};

// The limb seems to grow from its first point: a pen-down there, then one pixel per step.
void drawLimb(Pen& pen, const Limb& limb) {
    const Point start = limb.at(limb.from);
    pen.positionner(start.x, start.y);
    step(pen, start, figureWidth);
    const std::int32_t dir = towards(limb.from, limb.to);
    for (std::int32_t t = limb.from;; t += dir) {
        step(pen, limb.at(t), figureWidth);
        if (t == limb.to) {
            break;
        }
    }
}

// The head is drawn in segments, not pixels: a flat top, slanted sides, a flat chin.
const std::array<Point, 8> headOutline{{
    {205, 53},
    {195, 83},
    {210, 103},
    {230, 103},
    {250, 103},
    {265, 83},
    {255, 53},
    {230, 53},
}};

} // namespace

std::int32_t R(std::int32_t v, std::int32_t den) {
    // Work on a positive denominator and a floor quotient, so the remainder is never negative.
    std::int64_t num = v;
    std::int64_t div = den;
    if (div < 0) {
        num = -num;
        div = -div;
    }
    std::int64_t q = num / div;
    std::int64_t r = num % div;
    if (r < 0) {
        --q;
        r += div;
    }
    if (2 * r > div || (2 * r == div && q % 2 != 0)) {
        ++q;
    }
    return static_cast<std::int32_t>(q);
}

void boisdugorlo(Pen& pen, std::int32_t& bois) {
    if (bois != 1) {
        return;
    }
    for (std::size_t i = 0; i < gallowsStages.size(); ++i) {
        const Stage& stage = gallowsStages[i];
        if (stage.start == StageStart::pauseThenPenDown) {
            pen.delai(pauseBeforePost);
        }
        if (stage.start != StageStart::fromCorner) {
            pen.positionner(stage.from.x, stage.from.y);
            pen.deplacement(stage.from.x, stage.from.y, gallowsWidth);
        }
        const Point dir{towards(stage.from.x, stage.to.x), towards(stage.from.y, stage.to.y)};
        for (Point p = stage.from;; p = {p.x + dir.x, p.y + dir.y}) {
            step(pen, p, gallowsWidth);
            if (p.x == stage.to.x && p.y == stage.to.y) {
                break;
            }
        }
        bois = std::min<std::int32_t>(static_cast<std::int32_t>(i) + 2, 7);
    }
}

void tetegorlo(Pen& pen) {
    const Point top{230, 53};
    pen.positionner(top.x, top.y);
    pen.deplacement(top.x, top.y, gallowsWidth);
    pen.delai(pacing::b);
    pen.positionner(top.x, top.y);
    pen.deplacement(top.x, top.y, figureWidth);
    pen.delai(pacing::b);
    for (std::size_t i = 0; i < headOutline.size(); ++i) {
        pen.deplacement(headOutline[i].x, headOutline[i].y, figureWidth);
        if (i + 1 < headOutline.size()) {
            pen.delai(pacing::b);
        }
    }
}

void cougorlo(Pen& pen) {
    drawLimb(pen, neck);
}
void brasgauchegorlo(Pen& pen) {
    drawLimb(pen, leftArm);
}
void brasdroitgorlo(Pen& pen) {
    drawLimb(pen, rightArm);
}
void troncgorlo(Pen& pen) {
    drawLimb(pen, trunk);
}
void piedgauchegorlo(Pen& pen) {
    drawLimb(pen, leftLeg);
}
void pieddroitgorlo(Pen& pen) {
    drawLimb(pen, rightLeg);
}

} // namespace gorlo
