/*
 * Builds a popup list of option rows inside a card, and positions the card against an anchor
 * rectangle whenever the overlay is resized. Each row is an accessible button whose visible
 * content is a tick and a label laid out inside it; clicking row i finishes the overlay with i.
 * The row of the current option, if any, shows the tick and takes the initial focus. resizeEvent
 * sizes the card to its hint, at least as wide as the anchor plus the shadow margins, then places
 * it under or over the anchor, inside the window.
 */
#include "ui/kit/popup_menu.h"

#include "paint/theme.h"
#include "paint/theme_colors.h"
#include "ui/kit/card_frame.h"
#include "ui/kit/labels.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace zemarill {
namespace {

// The shadow margin around the card in pixels. The layout margins and the placement both offset by
// it, so that the visible card, not its shadow, lines up with the anchor.
constexpr int elevation = 6;
const QColor accent = QColor::fromRgba(themeColor::brandBlue);

// The tick of the current option, 16 px, in accent blue.
class Tick final : public QWidget {
public:
    Tick(bool shown, QWidget *parent) : QWidget(parent), m_shown(shown)
    {
        setFixedSize(16, 16);
        // Clicks pass through the tick to the row button under it.
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        // Rows without a tick still keep the 16 px space, so all the labels line up.
        if (!m_shown)
            return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(roundPen(accent, 2.2));
        // Two strokes in the 16 px box: down from (3, 8.5) to (6.5, 12), then up to (13, 4.5).
        painter.drawPolyline(QPolygonF({QPointF(3, 8.5), QPointF(6.5, 12), QPointF(13, 4.5)}));
    }

private:
    bool m_shown;
};

} // namespace

PopupMenu::PopupMenu(const QStringList &options, std::optional<int> current, const QRect &anchor)
    : m_card(new CardFrame(this)), m_anchor(anchor)
{
    setObjectName(QStringLiteral("menu"));
    // With no scrim, the window under the menu stays visible as it was.
    setScrimOpacity(0);
    m_card->setObjectName(QStringLiteral("menuCard"));
    m_card->setRadius(14);
    m_card->setElevation(elevation);
    auto *column = new QVBoxLayout(m_card);
    // Elevation pads every side for the shadow; top and bottom get 6 px more, above the first row
    // and below the last.
    column->setContentsMargins(elevation, elevation + 6, elevation, elevation + 6);
    column->setSpacing(0);
    for (int i = 0; i < options.size(); ++i) {
        // The button has no text of its own; its accessible name carries the option, so assistive
        // technology reads it.
        QPushButton *row = accessibleButton(QString(), QStringLiteral("menuOption%1").arg(i), m_card);
        row->setAccessibleName(options.at(i));
        row->setFixedHeight(rowHeight);
        row->setCursor(Qt::PointingHandCursor);
        row->setStyleSheet(QStringLiteral("QPushButton { background: transparent; border: none; text-align: left; }"
                                          "QPushButton:hover, QPushButton:focus { background: %1; }")
                               .arg(cssColor(themeColor::brandBlueHover)));
        auto *line = new QHBoxLayout(row);
        line->setContentsMargins(12, 0, 16, 0);
        line->setSpacing(8);
        // current == i compares the optional with the index, so it is false for every row when
        // current is empty, and no row is ticked.
        line->addWidget(new Tick(current == i, row));
        QLabel *text = plainTextLabel(options.at(i), row);
        // The label passes clicks on to the row button.
        text->setAttribute(Qt::WA_TransparentForMouseEvents);
        QFont font = monoStyle().font();
        font.setPixelSize(13);
        text->setFont(font);
        line->addWidget(text, 1);
        // A button sizes itself by its own text, which is empty here: the row is as wide as its line.
        row->setMinimumWidth(line->sizeHint().width());
        // i is captured by value, so each row answers its own index.
        connect(row, &QPushButton::clicked, this, [this, i] { finish(i); });
        column->addWidget(row);
        // Only the current option's row takes the first focus; with no current option, none is set
        // here.
        if (current == i)
            setInitialFocus(row);
    }
}

QRect PopupMenu::cardRect() const
{
    return m_card->geometry();
}

void PopupMenu::resizeEvent(QResizeEvent *event)
{
    Overlay::resizeEvent(event);
    // An anchor 200 px wide gives a card at least 212 px wide, so the visible card matches the
    // anchor once the 6 px shadows are taken off each side; a wider hint wins.
    const QSize wanted = m_card->sizeHint().expandedTo(QSize(m_anchor.width() + 2 * elevation, 0));
    const int width = std::min(wanted.width(), this->width());
    // Capped to the overlay, so a menu taller than the window is cut to the window's height.
    const int height = std::min(wanted.height(), this->height());
    // Below the anchor where it fits, else above it; always inside the window.
    int y = m_anchor.bottom() + 1 - elevation;
    if (y + height > this->height())
        y = m_anchor.top() - height + elevation;
    // The max with 0 keeps clamp's bounds in order when the card is as tall as the whole overlay.
    y = std::clamp(y, 0, std::max(0, this->height() - height));
    // Aligned with the anchor's left edge, and kept inside the window in the same way.
    const int x = std::clamp(m_anchor.left() - elevation, 0, std::max(0, this->width() - width));
    m_card->setGeometry(x, y, width, height);
}

} // namespace zemarill
