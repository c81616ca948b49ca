#pragma once

#include <QAbstractButton>
#include <QColor>
#include <QString>
#include <QWidget>

class QHBoxLayout;
class QLabel;
class QToolButton;

namespace zemarill {

// The colours of one balance chip.
struct ChipColors {
    QColor background;
    QColor border;
    QColor text;
};

// A rounded box with a picture (or an emoji), a number and an optional trailing part. A chip
// with a tap is a button over its whole box (clicked), for the pointer, the keyboard and
// assistive technology alike; its accessible name reads as the chip does ("10 XP").
class BalanceChip : public QAbstractButton {
    Q_OBJECT
public:
    // picture: an asset path, or an emoji when it does not start with "assets/".
    BalanceChip(const QString &picture, bool tappable, QWidget *parent = nullptr);

    void setColors(const ChipColors &colors);
    void setValue(qint64 value);
    QString valueText() const;
    QHBoxLayout &trailing() const { return *m_trailing; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ChipColors m_colors;
    QLabel *m_value;
    QHBoxLayout *m_trailing;
};

// The home's app bar: no title; the streak, experience, gem and key chips, each following its
// keeper, and the "Más" button.
class HomeAppBar : public QWidget {
    Q_OBJECT
public:
    explicit HomeAppBar(QWidget *parent = nullptr);

signals:
    void shopRequested();
    void forgeRequested();
    void moreRequested();

private:
    void showStreak();
    void showExperience();
    void showGems();
    void showKeys();

    BalanceChip *m_streak;
    BalanceChip *m_xp;
    BalanceChip *m_gems;
    BalanceChip *m_keys;
    QWidget *m_masterKeys;
    QLabel *m_masterKeyCount;
    QWidget *m_forgeBox;
    QToolButton *m_forge;
};

} // namespace zemarill
