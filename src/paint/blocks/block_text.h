#pragma once

#include "paint/theme.h"

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QSizeF>
#include <QString>

#include <cstdint>
#include <vector>

namespace zemarill {

// The texts of the workspace, each in one style of the theme.
enum class BlockFont : std::uint8_t {
    blockText, // a template's text, in the category's text colour
    holeText,  // a hole's value, a comma group's texts and commas
    dropdown,  // a drop-down's choice
    oval,      // a variable's name
    hint,      // an empty body's words
    zoneTitle, // the empty program's first line, and its hovered words
    zoneLine,  // the empty program's other lines
};
inline constexpr int blockFontCount = 7;

// The style of each text; the colour is the one it has unless the look says otherwise.
TextStyle blockFontStyle(BlockFont font);

// A text's size: one line as wide as it reads, or, wider than maxWidth, broken into lines
// within it (at word boundaries, inside a word where one does not fit).
struct MeasuredText {
    QSizeF size;
    bool wraps = false;
};

// The workspace's fonts, and the widths of the texts measured in them: a program's texts repeat,
// and the whole program is laid out again after every edit. Needs the application's fonts loaded.
class TextMeasurer {
public:
    TextMeasurer();

    const QFont &font(BlockFont font) const { return face(font).font; }
    const QFontMetricsF &metrics(BlockFont font) const { return face(font).metrics; }
    MeasuredText measure(BlockFont font, const QString &text, double maxWidth);

private:
    struct Face {
        QFont font;
        QFontMetricsF metrics;
        QHash<QString, double> widths;
    };
    const Face &face(BlockFont font) const { return m_faces[std::size_t(font)]; }

    std::vector<Face> m_faces;
};

} // namespace zemarill
