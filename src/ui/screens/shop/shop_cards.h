#pragma once

#include <QColor>
#include <QImage>
#include <QPointer>
#include <QString>
#include <QStringView>
#include <QWidget>

class QPushButton;

namespace zemarill {

class CardFrame;
class RepeatingAnimation;

// A card's picture, scaled about its centre by the shared pulse and the card's place in the wave.
class PulseIcon : public QWidget {
    Q_OBJECT
public:
    PulseIcon(QStringView image, int index, const RepeatingAnimation &pulse, QWidget *parent = nullptr);

    double scale() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // Where the picture stands at a scale, in whole pixels of the screen.
    QRect drawnPixels(double scale) const;
    void pulse();

    QImage m_image;
    QRect m_painted;
    int m_index;
    QPointer<const RepeatingAnimation> m_pulse;
};

// What a card shows; the button's press is the caller's to connect.
struct ShopCardContent {
    QString objectName;
    QColor color;
    QStringView image;
    int pulseIndex;
    QString headline; // the count of a pack, the title of a chest
    QString caption;
    qint64 price;
};

// The white card of a pack: picture, count, caption and price, top to bottom.
CardFrame *packCard(const ShopCardContent &content, const RepeatingAnimation &pulse);
// The card of a chest: picture, then title over text, then the price, in a row.
CardFrame *chestCard(const ShopCardContent &content, const RepeatingAnimation &pulse);
// The price button of a card.
QPushButton *priceButton(const CardFrame &card);

} // namespace zemarill
