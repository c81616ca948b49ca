#pragma once

#include <QMarginsF>
#include <QSizeF>

// The measures of the block workspace that its layout and its painter share, in logical pixels.
namespace zemarill::blockGeometry {

// A seam is this tall idle, and opens to seamOpen while a payload hovers it; the block after it
// is pulled up by blockPull, so idle blocks overlap by 6 px and an open seam leaves 18 px.
inline constexpr double seamIdle = 8;
inline constexpr double seamOpen = 32;
inline constexpr double blockPull = -14;

inline constexpr double chipTabX = 13;
inline constexpr double chipNotchX = 13;
inline constexpr QMarginsF chipPadding{8, 9, 8, 8};
inline constexpr double pieceSpacing = 3;

// A container's header notch sits over the tabs of its body blocks, indented by the body's
// margin, border and inset (20 + 5 + 10).
inline constexpr double headerNotchX = 48;
inline constexpr double containerMinWidth = 100;
inline constexpr double bodyMargin = 20;
inline constexpr double bodyBorder = 5;
inline constexpr double bodyIndent = 35;

inline constexpr QSizeF footContent{90, 4};
inline constexpr QMarginsF footPadding{12, 10, 12, 6};
inline constexpr double footTabX = 48;
inline constexpr double footNotchX = 13;

// A text box hole: the border is always laid out, so hovering never moves anything.
inline constexpr double holeBorder = 2;
inline constexpr QMarginsF holeTextInsets{4 + holeBorder, 2 + holeBorder, 4 + holeBorder, 2 + holeBorder};
inline constexpr double frameInset = 2;
inline constexpr double commaMargin = 2;
inline constexpr double groupLineSpacing = 3;
inline constexpr QMarginsF dropdownInsets{6, 4, 4, 4};
inline constexpr double chevronGap = 3;
inline constexpr QSizeF chevron{8, 5};
inline constexpr QMarginsF ovalPadding{10, 5, 10, 5};

inline constexpr double hintMargin = 4;
inline constexpr double hintInset = 10;
inline constexpr double hintBorder = 1.5;
inline constexpr double zoneMinHeight = 140;

} // namespace zemarill::blockGeometry
