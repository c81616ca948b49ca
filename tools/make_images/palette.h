#pragma once

#include "make_images/texel_canvas.h"

// Colours that several pictures share, so that the same thing looks the same in each.
namespace zemarill::art::palette {

inline const QColor ink = rgb(0x1B1B1F);   // eyes, keyholes, slots
inline const QColor glint = rgb(0xFFFFFF); // highlights and sparkles
inline const QColor skin = rgb(0xF5C28E);
inline const QColor gold = rgb(0xFFC83D);
inline const QColor yellow = rgb(0xFFD43B); // the palette's output blocks
inline const QColor glass = rgb(0x9ED8F5);

} // namespace zemarill::art::palette
