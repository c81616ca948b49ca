/*
 * Places pieces left to right in lines, breaking wherever the next piece would pass maxWidth. For
 * example, widths 40, 40 and 40 with spacing 10 and maxWidth 100 give a first line of 90, because
 * adding the third piece would make 140, and the third piece starts the second line.
 */
#include "paint/blocks/wrap_row.h"

#include <algorithm>

namespace zemarill {

WrapRowLayout layOutWrapRow(std::span<const QSizeF> sizes, double maxWidth, double spacing, double lineSpacing,
                            double minWidth)
{
    WrapRowLayout layout;
    layout.positions.resize(sizes.size());
    double lineTop = 0;
    double widest = 0;
    std::size_t lineStart = 0;
    double lineWidth = 0;
    double lineHeight = 0;
    // Fixes the positions of the pieces from lineStart up to end, starting x again at 0, and moves
    // lineTop down by the line's height plus lineSpacing.
    const auto closeLine = [&](std::size_t end) {
        double x = 0;
        for (std::size_t i = lineStart; i < end; ++i) {
            layout.positions[i] = {x, lineTop + (lineHeight - sizes[i].height()) / 2};
            x += sizes[i].width() + spacing;
        }
        widest = std::max(widest, lineWidth);
        lineTop += lineHeight + lineSpacing;
        lineStart = end;
        lineWidth = lineHeight = 0;
    };
    for (std::size_t i = 0; i < sizes.size(); ++i) {
        // The i > lineStart test lets the first piece of a line stay even when it is wider than
        // maxWidth.
        if (i > lineStart && lineWidth + spacing + sizes[i].width() > maxWidth)
            closeLine(i);
        lineWidth += (i > lineStart ? spacing : 0) + sizes[i].width();
        lineHeight = std::max(lineHeight, sizes[i].height());
    }
    if (!sizes.empty())
        closeLine(sizes.size());
    // The last closeLine added a lineSpacing that has no line below it, so it is taken off the
    // height here.
    const double height = sizes.empty() ? 0 : lineTop - lineSpacing;
    layout.size = {std::max(widest, minWidth), height};
    return layout;
}

} // namespace zemarill
