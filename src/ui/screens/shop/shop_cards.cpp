/*
 * Builds the shop's card widgets: a column card for packs and a row card for chests. Both share
 * one rounded frame tinted by the card's colour and end in a price button, which callers later
 * find by its object name. Each card holds a PulseIcon that follows one shared RepeatingAnimation
 * and scales its picture by pulseScale at the card's own index, so the cards pulse in a wave.
 * PulseIcon remembers the screen-pixel rectangle it last painted and asks for a repaint only when
 * that rectangle changes, covering the old area and the new one.
 */
#include "ui/screens/shop/shop_cards.h"

#include "engine/base/data_folder.h"
#include "paint/theme.h"
#include "paint/theme_colors.h"
#include "ui/kit/animations.h"
#include "ui/kit/card_frame.h"
#include "ui/kit/labels.h"
#include "ui/screens/shop/shop_catalog.h"
#include "ui/widgets/styled_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace zemarill {
namespace {

constexpr int pictureSize = 56;
const QColor grey = QColor::fromRgba(themeColor::textMuted);

CardFrame *cardFrame(const ShopCardContent &content)
{
    auto *card = new CardFrame;
    card->setObjectName(content.objectName);
    card->setRadius(18);
    // The border is the card's own colour at half opacity, 1.5 pixels wide.
    card->setBorder(withOpacity(content.color, 0.5), 1.5);
    card->setElevation(3);
    return card;
}

QPushButton *makePriceButton(const ShopCardContent &content, QWidget *card)
{
    // The object name "priceButton" is what priceButton() searches for, so the two must stay
    // equal. A price of 480 reads "480 XP".
    QPushButton *button = accessibleButton(QStringLiteral("%1 XP").arg(content.price), QStringLiteral("priceButton"), card);
    button->setCursor(Qt::PointingHandCursor);
    button->setFont(fontWithPixelSize(displayFamily.toString(), 14, 800));
    // While pressed, the button's background is the card colour darkened by 0.08.
    button->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; border: none; border-radius: 12px;"
                                         " padding: 8px 16px; } QPushButton:pressed { background: %2; }")
                              .arg(content.color.name(), darkenColor(content.color, 0.08).name()));
    return button;
}

QLabel *line(const QString &text, double pixels, int weight, const QColor &color, QWidget *parent)
{
    QLabel *label = plainTextLabel(text, parent);
    label->setFont(fontWithPixelSize(displayFamily.toString(), pixels, weight));
    label->setStyleSheet(QStringLiteral("color: %1;").arg(color.name()));
    return label;
}

} // namespace

// The image is read from the path dataPath gives. If that read fails, m_image stays null, and both
// pulse() and paintEvent then do nothing. The animation is kept through a QPointer, so scale()
// falls back to phase 0 once the animation is destroyed.
PulseIcon::PulseIcon(QStringView image, int index, const RepeatingAnimation &pulse, QWidget *parent)
    : QWidget(parent), m_image(dataPath(image.toString())), m_index(index), m_pulse(&pulse)
{
    setObjectName(QStringLiteral("pulseIcon"));
    setFixedSize(pictureSize, pictureSize);
    // Each phase change only asks pulse() whether anything visible moved; painting happens later
    // in paintEvent.
    connect(&pulse, &RepeatingAnimation::phaseChanged, this, &PulseIcon::pulse);
}

double PulseIcon::scale() const
{
    // With no animation the phase is 0. Index 0 then gives 0.92 + 0.18 × (sin 0 + 1) / 2 = 1.01.
    return pulseScale(m_pulse ? m_pulse->phase() : 0, m_index);
}

QRect PulseIcon::drawnPixels(double scale) const
{
    // The image is fitted into the widget keeping its aspect, then scaled. A 112×56 image in the
    // 56×56 widget fits to 56×28, and at scale 1.1 becomes 61.6×30.8.
    const QSizeF fitted = QSizeF(m_image.size()).scaled(size(), Qt::KeepAspectRatio) * scale;
    // Centred in the widget; above scale 1 the origin goes negative, so the picture can spill past
    // the widget's edges.
    const QRectF drawn(QPointF(width() - fitted.width(), height() - fitted.height()) / 2, fitted);
    const double ratio = devicePixelRatioF();
    // The rectangle is converted to device pixels and widened to whole pixels. A phase step that
    // moves no edge by a full pixel therefore yields the same rectangle, and pulse() skips the
    // repaint.
    return QRectF(drawn.topLeft() * ratio, drawn.size() * ratio).toAlignedRect();
}

void PulseIcon::pulse()
{
    // The picture grows by a pixel of the screen every few frames: only then does it look
    // otherwise, and only where it was or is.
    const QRect now = drawnPixels(scale());
    if (now == m_painted || m_image.isNull())
        return;
    const double ratio = devicePixelRatioF();
    // The union covers where the picture was, so that area is erased, and where it is now. It is
    // converted back to logical coordinates and clipped to the widget. At ratio 2, device rect
    // (10,10,100,100) becomes (5,5,50,50).
    const QRect pixels = now.united(m_painted);
    update(QRectF(QPointF(pixels.topLeft()) / ratio, QSizeF(pixels.size()) / ratio).toAlignedRect() & rect());
    m_painted = now;
}

void PulseIcon::paintEvent(QPaintEvent *)
{
    if (m_image.isNull())
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const double s = scale();
    // The rectangle is recorded at paint time, so pulse() compares against what was really drawn.
    m_painted = drawnPixels(s);
    // Translating to the centre and then scaling grows the picture about its centre, matching the
    // geometry drawnPixels computes.
    painter.translate(width() / 2.0, height() / 2.0);
    painter.scale(s, s);
    const QSizeF fitted = QSizeF(m_image.size()).scaled(size(), Qt::KeepAspectRatio);
    painter.drawImage(QRectF(QPointF(-fitted.width() / 2, -fitted.height() / 2), fitted), m_image);
}

// The trailing stretch pushes the price button to the bottom of the card, whatever the caption's
// length.
CardFrame *packCard(const ShopCardContent &content, const RepeatingAnimation &pulse)
{
    CardFrame *card = cardFrame(content);
    auto *column = new QVBoxLayout(card);
    column->setContentsMargins(14, 14, 14, 14);
    column->setSpacing(4);
    column->addWidget(new PulseIcon(content.image, content.pulseIndex, pulse, card), 0, Qt::AlignHCenter);
    QLabel *count = line(content.headline, 16, 900, content.color, card);
    count->setObjectName(QStringLiteral("packCount"));
    column->addWidget(count, 0, Qt::AlignHCenter);
    QLabel *caption = line(content.caption, 11, 600, grey, card);
    caption->setObjectName(QStringLiteral("packCaption"));
    column->addWidget(caption, 0, Qt::AlignHCenter);
    column->addStretch(1);
    column->addWidget(makePriceButton(content, card), 0, Qt::AlignHCenter);
    return card;
}

// The text column takes the stretch, which keeps the picture at the left edge and the price button
// at the right.
CardFrame *chestCard(const ShopCardContent &content, const RepeatingAnimation &pulse)
{
    CardFrame *card = cardFrame(content);
    auto *row = new QHBoxLayout(card);
    row->setContentsMargins(14, 14, 14, 14);
    row->setSpacing(12);
    row->addWidget(new PulseIcon(content.image, content.pulseIndex, pulse, card));
    auto *texts = new QVBoxLayout;
    texts->setSpacing(2);
    QLabel *title = line(content.headline, 15, 900, content.color, card);
    title->setObjectName(QStringLiteral("chestTitle"));
    texts->addWidget(title);
    auto *text = new StyledText(content.caption, {displayFamily.toString(), 12.5, 400, grey}, card);
    text->setObjectName(QStringLiteral("chestText"));
    texts->addWidget(text);
    row->addLayout(texts, 1);
    row->addWidget(makePriceButton(content, card));
    return card;
}

QPushButton *priceButton(const CardFrame &card)
{
    // findChild searches all descendants and returns the first match, or null if none. Each card
    // builder makes exactly one button with this name.
    return card.findChild<QPushButton *>(QStringLiteral("priceButton"));
}

} // namespace zemarill
