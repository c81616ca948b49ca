#pragma once

#include "paint/theme.h"

#include <QList>
#include <QTextOption>
#include <QString>
#include <QWidget>

#include <optional>
#include <utility>

class QTextLayout;

namespace zemarill {

// Text in one style that wraps at word boundaries, optionally with a line height of its own and
// with shadows (the pixel-art outline). Always plain text. Whatever ink reaches past the lines (an
// accent above a short line, a descender, the shadows) stays inside the widget.
class StyledText : public QWidget {
    Q_OBJECT
public:
    StyledText(const QString &text, const TextStyle &style, QWidget *parent = nullptr);

    const QString &text() const { return m_text; }
    void setText(const QString &text);
    const TextStyle &style() const { return m_style; }
    // Each line's height as a multiple of the type's pixel size; 0 keeps the font's own.
    void setLineHeight(double factor);
    void setShadows(const QList<TextShadow> &shadows);
    // Where the lines sit across the width (left by default).
    void setAlignment(Qt::Alignment alignment);

    QSize sizeHint() const override;
    // As wide as the widest word, so that no word is ever cut.
    QSize minimumSizeHint() const override;
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    struct Placed {
        double height; // of the lines and of the ink that reaches past them
        double top;    // how far below the widget's text area the first line's box starts
    };
    // Breaks the text into lines no wider than width and places them.
    Placed layOut(QTextLayout &layout, double width,
                  QTextOption::WrapMode wrap = QTextOption::WrapAtWordBoundaryOrAnywhere) const;
    double widestLine(double width, QTextOption::WrapMode wrap = QTextOption::WrapAtWordBoundaryOrAnywhere) const;
    // How far the shadows reach beyond the text on every side.
    int shadowMargin() const;

    QString m_text;
    TextStyle m_style;
    QFont m_font;
    double m_lineHeight = 0;
    Qt::Alignment m_alignment = Qt::AlignLeft;
    QList<TextShadow> m_shadows;
    // The last width asked for and the height it gave.
    mutable std::optional<std::pair<int, int>> m_heightAt;
};

} // namespace zemarill
