/*
 * Paints a boss banner: a PixelPanel whose colours depend on whether the boss is built in, holding
 * a content widget that paints everything from a BossCountdown it refers to. Both keep the
 * countdown by reference, so it must outlive the banner. refresh sets the tooltip to the time and
 * repaints the content, and each paint reads the countdown's boss, accent, time text and fraction
 * anew. From top to bottom come a row with the emoji, the elided name and the right-aligned time,
 * then the tagline, then the time bar.
 */
#include "ui/screens/challenge/boss/boss_banner.h"

#include "paint/theme.h"
#include "paint/theme_colors.h"
#include "ui/screens/challenge/boss/boss_countdown.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

namespace zemarill {
namespace {

// The layout's sizes in pixels; the tagline's height comes from its font instead.
constexpr double emojiSize = 26;
constexpr double rowHeight = 34;
constexpr double taglineGap = 4;
constexpr double barGap = 8;
constexpr double barHeight = 10;

QFont nameFont() { return fontWithPixelSize(displayFamily.toString(), 16, 900); }
QFont timeFont() { return fontWithPixelSize(displayFamily.toString(), 18, 900); }
QFont taglineFont()
{
    QFont font = fontWithPixelSize(displayFamily.toString(), 12.5, 400);
    font.setItalic(true);
    return font;
}

// Each outline shadow is drawn first at its offset and the text last on top, so the outline shows
// only around the glyphs.
void outlinedText(QPainter &painter, const QRectF &rect, int flags, const QString &text, const QFont &font,
                  const QColor &color, double outline)
{
    painter.setFont(font);
    for (const TextShadow &shadow : pixelTextOutline(outline)) {
        painter.setPen(shadow.color);
        painter.drawText(rect.translated(shadow.offset), flags, text);
    }
    painter.setPen(color);
    painter.drawText(rect, flags, text);
}

// The banner's content, painted: the pixel outline needs the text drawn several times.
class BossBannerContent final : public QWidget {
public:
    BossBannerContent(const BossCountdown &countdown, QWidget *parent) : QWidget(parent), m_countdown(countdown)
    {
        setObjectName(QStringLiteral("bossBannerContent"));
        const double tagline = QFontMetricsF(taglineFont()).height();
        // The height sums the row, both gaps, the tagline font's height and the bar, plus 2,
        // rounded up. With a 16-pixel tagline font: 34 + 4 + 16 + 8 + 10 + 2 = 74.
        setMinimumHeight(int(std::ceil(rowHeight + taglineGap + tagline + barGap + barHeight + 2)));
        // The width grows with the bar while the height stays at the minimum.
        setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    }

    QSize sizeHint() const override { return {400, minimumHeight()}; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const BossInfo &boss = m_countdown.boss();
        const QColor accent = m_countdown.accent();
        const double width = this->width();

        painter.setFont(fontWithPixelSize(displayFamily.toString(), emojiSize));
        painter.setPen(Qt::white);
        const QRectF emoji(0, 0, emojiSize + 8, rowHeight);
        painter.drawText(emoji, Qt::AlignLeft | Qt::AlignVCenter, boss.emoji);
        const QString time = m_countdown.timeText();
        // The time is measured first so that the name gets what is left. At width 400, the emoji
        // box ends at 34 and the name starts at 42. A time 54 wide leaves a name box of 400 − 42 −
        // 54 − 8 = 296.
        const double timeWidth = QFontMetricsF(timeFont()).horizontalAdvance(time) + 4;
        const double nameLeft = emoji.right() + 8;
        // Clamped at zero so that a very narrow banner gives an empty name box instead of a
        // negative width.
        const QRectF nameBox(nameLeft, 0, std::max(0.0, width - nameLeft - timeWidth - 8), rowHeight);
        const QString name = QFontMetricsF(nameFont()).elidedText(boss.name, Qt::ElideRight, nameBox.width());
        outlinedText(painter, nameBox, Qt::AlignLeft | Qt::AlignVCenter, name, nameFont(), Qt::white, 2);
        outlinedText(painter, QRectF(width - timeWidth, 0, timeWidth, rowHeight), Qt::AlignRight | Qt::AlignVCenter,
                     time, timeFont(), accent, 1.5);

        const double taglineHeight = QFontMetricsF(taglineFont()).height();
        QColor taglineColor(Qt::white);
        taglineColor.setAlphaF(0.9);
        const QRectF taglineBox(0, rowHeight + taglineGap, width, taglineHeight);
        // Elided to the full width, because the tagline has the whole line to itself.
        const QString tagline = QFontMetricsF(taglineFont()).elidedText(boss.tagline, Qt::ElideRight, width);
        outlinedText(painter, taglineBox, Qt::AlignLeft | Qt::AlignVCenter, tagline, taglineFont(), taglineColor, 1.0);

        const QRectF bar(0, taglineBox.bottom() + barGap, width, barHeight);
        QColor track(Qt::white);
        track.setAlphaF(0.25);
        painter.setPen(Qt::NoPen);
        painter.setBrush(track);
        painter.drawRoundedRect(bar, 8, 8);
        // fraction is within 0..1, so the fill never passes the track. For example, 30 of 120
        // seconds left fills a quarter, and no time left draws no fill.
        const double filled = bar.width() * m_countdown.fraction();
        if (filled > 0) {
            QPainterPath clip;
            clip.addRoundedRect(bar, 8, 8);
            // The clip to the bar's rounded outline gives the square-ended fill the track's
            // rounded ends.
            painter.setClipPath(clip);
            painter.setBrush(accent);
            painter.drawRect(QRectF(bar.left(), bar.top(), filled, bar.height()));
        }
    }

private:
    const BossCountdown &m_countdown;
};

} // namespace

// Both looks share their margins; only the face and edge colours differ.
PixelPanelLook BossBanner::lookFor(bool builtIn)
{
    using namespace themeColor;
    return builtIn ? PixelPanelLook{QColor::fromRgba(bossPanelBuiltIn), QColor::fromRgba(bossPanelBuiltInEdge),
                                    QMargins(14, 12, 14, 12)}
                   : PixelPanelLook{QColor::fromRgba(bossPanelOwn), QColor::fromRgba(bossPanelOwnEdge),
                                    QMargins(14, 12, 14, 12)};
}

BossBanner::BossBanner(const BossCountdown &countdown, QWidget *parent)
    : PixelPanel(lookFor(countdown.isBuiltIn()), new BossBannerContent(countdown, nullptr), parent),
      m_countdown(countdown)
{
    setObjectName(QStringLiteral("bossBanner"));
    setAccessibleName(countdown.boss().name);
    // Sets the tooltip from the start, before the countdown first changes.
    refresh();
}

void BossBanner::refresh()
{
    setToolTip(m_countdown.timeText());
    child()->update();
}

} // namespace zemarill
