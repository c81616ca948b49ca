/*
 * Builds the widgets for one tour page and paints the row of dots under the pager. buildPage
 * stacks a picture, a title and a text in a column, wraps them in a pixel panel in the page's
 * colour, and centres that panel in a frameless scroll area that only scrolls vertically. PageDots
 * keeps a current index that setCurrent changes and repaints. paintEvent asks colorOf for the
 * colour of each dot.
 */
#include "ui/screens/tour/onboarding_page_views.h"

#include "paint/theme.h"
#include "paint/theme_colors.h"
#include "ui/screens/tour/onboarding_pages.h"
#include "ui/widgets/picture.h"
#include "ui/widgets/pixel_panel.h"
#include "ui/widgets/styled_text.h"

#include <QPainter>
#include <QScrollArea>
#include <QVBoxLayout>

namespace zemarill {

QWidget *buildPage(const OnboardingPageData &page)
{
    auto *inside = new QWidget;
    auto *column = new QVBoxLayout(inside);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(new Picture(page.picture, QSize(72, 72), inside), 0, Qt::AlignHCenter);
    column->addSpacing(14);
    auto *title = new StyledText(page.title, {displayFamily.toString(), 22, 900, Qt::white}, inside);
    title->setObjectName(QStringLiteral("tourTitle"));
    title->setShadows(pixelTextOutline());
    column->addWidget(title);
    column->addSpacing(10);
    auto *text = new StyledText(page.text, {displayFamily.toString(), 14.5, 700, Qt::white}, inside);
    text->setObjectName(QStringLiteral("tourText"));
    text->setLineHeight(1.4);
    text->setShadows(pixelTextOutline(1.5));
    column->addWidget(text);

    // The page's colour fills the panel, and darkenColor of the same colour gives the panel's
    // second colour.
    const QColor color = QColor::fromRgba(page.color);
    auto *panel = new PixelPanel({color, darkenColor(color), QMargins(22, 22, 22, 24), 20, 9}, inside);
    panel->setObjectName(QStringLiteral("tourPanel"));

    auto *scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("tourPage"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    auto *centre = new QWidget;
    auto *around = new QVBoxLayout(centre);
    around->setContentsMargins(8, 8, 8, 8);
    // The stretches above and below centre the panel while it fits. Once the panel is taller than
    // the viewport, widgetResizable lets the content grow and the area scrolls vertically.
    around->addStretch(1);
    around->addWidget(panel);
    around->addStretch(1);
    scroll->setWidget(centre);
    centre->setAutoFillBackground(false); // setWidget turned it on
    // No drag-to-scroll here: a drag on a page is the pager's swipe (the wheel still scrolls).
    return scroll;
}

PageDots::PageDots(int count, QWidget *parent) : QWidget(parent), m_count(count)
{
    setObjectName(QStringLiteral("pageDots"));
    // Each dot takes its own width plus a gap on both sides. With 6 pages the row is 6 × (8 + 2 ×
    // 3) = 84 pixels wide and 8 tall.
    setFixedSize(count * (dot + 2 * gap), dot);
}

void PageDots::setCurrent(int index)
{
    m_current = index;
    update();
}

QColor PageDots::colorOf(int index) const
{
    // Only the current page's dot is deep brand blue. Every other dot is grey at 35% opacity.
    if (index == m_current)
        return QColor::fromRgba(themeColor::brandBlueDeep);
    QColor grey(Qt::gray);
    grey.setAlphaF(0.35f);
    return grey;
}

void PageDots::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    for (int i = 0; i < m_count; ++i) {
        painter.setBrush(colorOf(i));
        // Dot i starts one gap into its slot of dot + 2 × gap, so dot 2 sits at x = 2 × 14 + 3 =
        // 31.
        painter.drawEllipse(QRectF(i * (dot + 2 * gap) + gap, 0, dot, dot));
    }
}

} // namespace zemarill
