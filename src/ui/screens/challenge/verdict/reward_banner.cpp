/*
 * Draws a reward banner as a rounded box with a translucent tint, holding a picture, a bold title
 * and body text stacked in one centred column, and scales the whole drawing about its centre by an
 * animated growth value. heightForWidth and paintEvent use the same spacing constants and the same
 * wrappedHeight measure, so the height the layout reserves matches what is painted. showEvent
 * starts the growth only on the first show, and every later show keeps the finished size.
 */
#include "ui/screens/challenge/verdict/reward_banner.h"

#include "engine/base/data_folder.h"
#include "paint/theme.h"
#include "paint/theme_colors.h"
#include "ui/kit/animations.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

namespace zemarill {
namespace {

constexpr double padding = 12;
constexpr double imageSide = 56;
constexpr double imageGap = 6;
constexpr double titleGap = 2;

QFont titleFont() { return fontWithPixelSize(displayFamily.toString(), 15, 800); }
QFont textFont() { return fontWithPixelSize(displayFamily.toString(), 12, 400); }

// Measures centred, word-wrapped text in a box of the given width and a practically unbounded
// height, so only the width decides where lines break.
double wrappedHeight(const QFont &font, const QString &text, double width)
{
    return QFontMetricsF(font).boundingRect(QRectF(0, 0, width, 1e6), Qt::AlignHCenter | Qt::TextWordWrap, text).height();
}

} // namespace

RewardBanner::RewardBanner(const QColor &color, QStringView image, const QString &title, const QString &text,
                           QWidget *parent)
    : QWidget(parent), m_color(color), m_image(dataPath(image.toString())), m_title(title), m_text(text),
      m_growth(std::make_unique<AnimatedValue>(*this, 0))
{
    setAccessibleName(title);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
}

RewardBanner::~RewardBanner() = default;

double RewardBanner::growth() const
{
    return m_growth->value();
}

int RewardBanner::heightForWidth(int width) const
{
    // Worked example: a width of 360 gives an inner width of 336, and the height is 24 padding +
    // 56 image + 6 gap + wrapped title + 2 + wrapped text, rounded up. The floor of 1 keeps a zero
    // or tiny width from measuring with a non-positive width.
    const double inner = std::max(1.0, width - 2 * padding);
    return int(std::ceil(2 * padding + imageSide + imageGap + wrappedHeight(titleFont(), m_title, inner) + titleGap
                         + wrappedHeight(textFont(), m_text, inner)));
}

QSize RewardBanner::sizeHint() const
{
    return {360, heightForWidth(360)};
}

void RewardBanner::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // std::exchange returns the old flag and sets it, so only the first show animates from 0 to 1.
    if (!std::exchange(m_grown, true))
        m_growth->animateTo(1, std::chrono::milliseconds(growthMs), elasticGrowth());
}

void RewardBanner::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Insetting by 0.75 keeps the 1.5-wide border stroke inside the widget.
    const QRectF box = QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75);
    // Scaling about the box centre makes the banner grow out from its middle, and any overshoot of
    // the curve briefly draws it larger than its size.
    const double scale = m_growth->value();
    painter.translate(box.center());
    painter.scale(scale, scale);
    painter.translate(-box.center());

    QColor fill = m_color;
    fill.setAlphaF(0.18);
    painter.setPen(QPen(m_color, 1.5));
    painter.setBrush(fill);
    painter.drawRoundedRect(box, 12, 12);

    const double inner = box.width() - 2 * padding;
    double y = box.top() + padding;
    // A null image draws nothing, but y still moves past its square below, so the title and text
    // stay in place.
    if (!m_image.isNull()) {
        // The picture is fitted into the 56 × 56 square keeping its aspect ratio, then centred in
        // that square both ways.
        const QSizeF fitted = QSizeF(m_image.size()).scaled(imageSide, imageSide, Qt::KeepAspectRatio);
        painter.drawImage(QRectF(box.center().x() - fitted.width() / 2, y + (imageSide - fitted.height()) / 2,
                                 fitted.width(), fitted.height()),
                          m_image);
    }
    y += imageSide + imageGap;
    painter.setPen(QColor::fromRgba(themeColor::codeInk));
    painter.setFont(titleFont());
    const double titleHeight = wrappedHeight(titleFont(), m_title, inner);
    painter.drawText(QRectF(box.left() + padding, y, inner, titleHeight), Qt::AlignHCenter | Qt::TextWordWrap, m_title);
    y += titleHeight + titleGap;
    painter.setPen(QColor::fromRgba(themeColor::textBody));
    painter.setFont(textFont());
    // The text gets whatever height is left down to the box's bottom.
    painter.drawText(QRectF(box.left() + padding, y, inner, box.bottom() - y), Qt::AlignHCenter | Qt::TextWordWrap, m_text);
}

} // namespace zemarill
