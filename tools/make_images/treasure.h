#pragma once

#include "make_images/texel_canvas.h"

// Chests, keys, gems and experience: what the learner earns, spends and opens.
namespace zemarill::art {

struct ChestLook {
    QColor wood, trim, lock;
    // A master chest has capped corners and a gem of this colour for its lock.
    QColor gem = {};
};
enum class ChestState { closed, openWithGems, openGlowing, overflowingGems, openWithPadlock };
TexelCanvas chest(const ChestLook &look, ChestState state);

TexelCanvas key();
TexelCanvas masterKey();

// One, two or three cut gems of a colour; a rare gem is larger, cut round, with sparkles.
TexelCanvas basicGems(QColor color, int count);
TexelCanvas rareGem(QColor color);

TexelCanvas experienceSpark();

// A four-pointed glint: a plus of arms reach texels long.
Region sparkle(QPointF centre, int reach);

} // namespace zemarill::art
