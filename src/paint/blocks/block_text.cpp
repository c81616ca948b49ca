/*
 * Builds the theme style for each kind of block text and measures texts in those styles.
 * TextMeasurer's constructor makes one unhinted font and its metrics per BlockFont, in enum order,
 * so that measure can index m_faces by the enum's value. measure caches each text's single-line
 * advance per face and runs a full word-wrapping layout only when that advance is wider than
 * maxWidth. Every size it returns is rounded up to whole pixels.
 */
#include "paint/blocks/block_text.h"

#include <QTextLayout>
#include <QTextOption>

#include <algorithm>
#include <cmath>

namespace zemarill {
namespace {

constexpr QRgb midGrey = 0xFF9E9E9E;

// Gives every line maxWidth and stacks the lines, so the height is the sum of the line heights and
// the width is the widest line's natural width, held to maxWidth.
QSizeF wrappedSize(const QString &text, const QFont &font, double maxWidth)
{
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    double height = 0;
    double width = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(maxWidth);
        line.setPosition({0, height});
        height += line.height();
        width = std::max(width, line.naturalTextWidth());
    }
    layout.endLayout();
    return {std::min(width, maxWidth), height};
}

} // namespace

// The switch returns for each enumerator, so the last return is reached only by a value outside
// the enum; the display kinds keep midGrey unless they override it.
TextStyle blockFontStyle(BlockFont font)
{
    const TextStyle display{displayFamily.toString(), 11, 400, QColor::fromRgba(midGrey)};
    switch (font) {
    case BlockFont::blockText: return blockTextStyle(u"general").withPixelSize(10.5);
    case BlockFont::holeText: return monoStyle().withPixelSize(10.5);
    case BlockFont::dropdown: return monoStyle().withPixelSize(10.5).withWeight(700);
    case BlockFont::oval: return monoStyle().withPixelSize(11).withWeight(700).withColor(Qt::white);
    case BlockFont::hint: return display;
    case BlockFont::zoneTitle: return display.withPixelSize(15).withWeight(700);
    case BlockFont::zoneLine: return display.withPixelSize(12.5).withWeight(500);
    }
    return display;
}

TextMeasurer::TextMeasurer()
{
    m_faces.reserve(blockFontCount);
    // BlockFont(i) for i below blockFontCount walks the seven enumerators in order, so m_faces[i]
    // is the face of the font whose value is i.
    for (int i = 0; i < blockFontCount; ++i) {
        // Unhinted advances scale with the device, so a layout measured once fits every screen.
        QFont font = blockFontStyle(BlockFont(i)).font();
        font.setHintingPreference(QFont::PreferNoHinting);
        m_faces.push_back({font, QFontMetricsF(font), {}});
    }
}

MeasuredText TextMeasurer::measure(BlockFont font, const QString &text, double maxWidth)
{
    Face &face = m_faces[std::size_t(font)];
    // The cache is per face, so one text in two fonts has two entries; entries are only ever
    // inserted.
    auto known = face.widths.constFind(text);
    if (known == face.widths.cend())
        known = face.widths.insert(text, face.metrics.horizontalAdvance(text));
    // Whole pixels, so that the blocks around the texts stand on whole pixels too and their
    // cached pictures are copied without resampling.
    const auto whole = [](QSizeF size) { return QSizeF(std::ceil(size.width()), std::ceil(size.height())); };
    // For example, an advance of 80.3 with maxWidth 100 gives {81, ceil(height)} and wraps false;
    // an advance of 130 goes to the wrapped layout.
    if (*known <= maxWidth)
        return {whole({*known, face.metrics.height()}), false};
    // Flooring keeps the wrapped lines within a whole-pixel width, and a maxWidth below 1 is still
    // laid out at 1 pixel.
    return {whole(wrappedSize(text, face.font, std::max(std::floor(maxWidth), 1.0))), true};
}

} // namespace zemarill
