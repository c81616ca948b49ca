#pragma once

#include <QFont>
#include <QFontMetricsF>
#include <QHash>
#include <QStringView>

#include <array>
#include <vector>

namespace zemarill {

// Breaks one line of text into rows of a width, by the font's measured widths: at the places where
// Unicode line breaking allows it (after spaces, between ideographs or emoji...), and between two
// characters of a word that is wider than a row. Spaces at the end of a row may pass its width.
// Only the rows are computed, never the glyphs, so a line of a million characters breaks fast, and
// each character's width is measured once.
class TextRows {
public:
    explicit TextRows(const QFont &font);

    // Appends to `starts` where each row after the first begins, for `text` from `from` on; `from`
    // is 0 or the last row start found earlier, from which a text that only grew is broken again.
    void breakRows(QStringView text, double width, qsizetype from, std::vector<qsizetype> &starts) const;

private:
    double advanceOf(QStringView cluster) const;
    bool inCells(QStringView text) const;

    QFontMetricsF m_metrics;
    // The widths of the printable Latin-1 characters; when all are equal (a monospaced font), a text
    // made of them is measured by counting.
    std::array<double, 256> m_latin {};
    bool m_latinCells = false;
    mutable QHash<char32_t, double> m_advances;
};

} // namespace zemarill
