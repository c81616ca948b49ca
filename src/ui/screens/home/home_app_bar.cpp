/*
 * Builds the home screen's top bar: a right-aligned row of balance chips for the streak,
 * experience, gems and keys, with the master-key count and a forge button nested inside the keys
 * chip, then a "Más" button. Each chip follows its keeper's ValueNotifier, so a balance changed
 * anywhere updates its chip's count and spoken name. The bar only emits signals: tapping the
 * experience, gem or key chip asks for the shop, the forge button asks for the forge, and "Más"
 * asks for more. BalanceChip paints its own rounded background and border from ChipColors and
 * shows its count in a label.
 */
#include "ui/screens/home/home_app_bar.h"

#include "paint/image_assets.h"
#include "paint/theme.h"
#include "paint/theme_colors.h"
#include "services/experience_keeper.h"
#include "services/gem_keeper.h"
#include "services/key_keeper.h"
#include "services/score_keeper.h"
#include "ui/kit/labels.h"
#include "ui/widgets/line_icon.h"
#include "ui/widgets/picture.h"
#include "ui/widgets/theme_widgets.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QToolButton>

namespace zemarill {
namespace {

QColor faded(QRgb rgb, double opacity)
{
    QColor color = QColor::fromRgba(rgb);
    // Only the alpha changes, so the theme colour's hue is kept.
    color.setAlphaF(float(opacity));
    return color;
}

ChipColors chipColors(QRgb main, double opacity, QRgb border, QRgb text)
{
    return {faded(main, opacity), QColor::fromRgba(border), QColor::fromRgba(text)};
}

QLabel *countLabel(QWidget *parent)
{
    QLabel *label = plainTextLabel(QString(), parent);
    label->setFont(fontWithPixelSize(displayFamily.toString(), 13, 800));
    return label;
}

QWidget *chipPicture(const QString &picture, QWidget *parent)
{
    // A path under "assets/" becomes a 15 × 15 picture, and anything else is shown as text, such
    // as the streak's emoji.
    if (picture.startsWith(u"assets/"))
        return new Picture(picture, QSize(15, 15), parent);
    QLabel *emoji = plainTextLabel(picture, parent);
    emoji->setFont(fontWithPixelSize(displayFamily.toString(), 13));
    return emoji;
}

// "1 llave", "3 llaves": a count as the chips are read aloud.
QString counted(qint64 count, const QString &one, const QString &many)
{
    // Worked example: 1 gives "1 llave", while 0 and 3 give "0 llaves" and "3 llaves", since only
    // exactly 1 takes the singular.
    return QString::number(count) + u' ' + (count == 1 ? one : many);
}

} // namespace

BalanceChip::BalanceChip(const QString &picture, bool tappable, QWidget *parent)
    : QAbstractButton(parent), m_value(countLabel(this)), m_trailing(new QHBoxLayout)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(9, 4, 10, 4);
    row->setSpacing(3);
    row->addWidget(chipPicture(picture, this));
    row->addWidget(m_value);
    // m_trailing stays empty until the chip's owner fills it; the keys chip puts the master keys
    // and the forge button there.
    m_trailing->setContentsMargins(0, 0, 0, 0);
    m_trailing->setSpacing(0);
    row->addLayout(m_trailing);
    // A tappable chip shows a hand cursor. Any other chip takes no focus and lets mouse events
    // pass through, so it never emits clicked.
    if (tappable) {
        setCursor(Qt::PointingHandCursor);
    } else {
        setFocusPolicy(Qt::NoFocus);
        setAttribute(Qt::WA_TransparentForMouseEvents);
    }
}

void BalanceChip::setColors(const ChipColors &colors)
{
    m_colors = colors;
    // The label's text colour is set by a style sheet in ARGB hex, so a translucent text colour
    // keeps its alpha, and update repaints the background and border with the new colours.
    m_value->setStyleSheet(QStringLiteral("color: %1;").arg(colors.text.name(QColor::HexArgb)));
    update();
}

void BalanceChip::setValue(qint64 value)
{
    m_value->setText(QString::number(value));
}

QString BalanceChip::valueText() const
{
    return m_value->text();
}

void BalanceChip::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // The keyboard's focus shows as a thicker border.
    const double border = hasFocus() ? 2.4 : 1.2;
    painter.setPen(QPen(m_colors.border, border));
    painter.setBrush(m_colors.background);
    // Insetting by half the pen width keeps the stroke inside the widget, and the corners have a
    // radius of 16.
    painter.drawRoundedRect(QRectF(rect()).adjusted(border / 2, border / 2, -border / 2, -border / 2), 16, 16);
}

HomeAppBar::HomeAppBar(QWidget *parent)
    : QWidget(parent),
      m_streak(new BalanceChip(QStringLiteral("🔥"), false, this)),
      m_xp(new BalanceChip(images::experience.toString(), true, this)),
      m_gems(new BalanceChip(images::basicGemA.toString(), true, this)),
      m_keys(new BalanceChip(images::key.toString(), true, this)),
      m_masterKeys(new QWidget(m_keys)),
      m_masterKeyCount(countLabel(m_masterKeys)),
      m_forgeBox(new QWidget(m_keys)),
      m_forge(iconButton(lineIcon(LineIcon::wand, QColor::fromRgba(themeColor::keyInk)), QStringLiteral("Fundir llaves"),
                         QStringLiteral("forgeButton"), m_forgeBox))
{
    setObjectName(QStringLiteral("appBar"));
    setThemeRole(*this, ThemeRole::topBar);
    setFixedHeight(56);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(12, 0, 8, 0);
    row->setSpacing(4);
    // The leading stretch pushes the chips and the "Más" button to the right edge.
    row->addStretch(1);

    m_streak->setObjectName(QStringLiteral("streakChip"));
    m_xp->setObjectName(QStringLiteral("xpChip"));
    m_xp->setColors(chipColors(themeColor::xpPurple, 0.16, themeColor::xpPurple, themeColor::xpInk));
    m_gems->setObjectName(QStringLiteral("gemsChip"));
    m_gems->setColors(chipColors(themeColor::gemLilac, 0.18, themeColor::gemPurple, themeColor::gemInk));
    m_keys->setObjectName(QStringLiteral("keysChip"));
    m_keys->setColors(chipColors(themeColor::keyBronze, 0.18, themeColor::keyBronzeDark, themeColor::keyInk));

    // The master-key box and the forge box are children of the keys chip and sit in its trailing
    // row, so they are drawn inside its border.
    auto *master = new QHBoxLayout(m_masterKeys);
    master->setContentsMargins(5, 0, 0, 0);
    master->setSpacing(3);
    master->addWidget(new Picture(images::masterKey, QSize(15, 15), m_masterKeys));
    m_masterKeyCount->setObjectName(QStringLiteral("masterKeyCount"));
    m_masterKeyCount->setStyleSheet(QStringLiteral("color: %1;").arg(cssColor(themeColor::keyInk)));
    master->addWidget(m_masterKeyCount);
    m_keys->trailing().addWidget(m_masterKeys);
    auto *forge = new QHBoxLayout(m_forgeBox);
    forge->setContentsMargins(5, 0, 0, 0);
    m_forge->setIconSize(QSize(15, 15));
    m_forge->setAutoRaise(true);
    m_forge->setStyleSheet(QStringLiteral("QToolButton { border: none; padding: 0; }"));
    forge->addWidget(m_forge);
    m_keys->trailing().addWidget(m_forgeBox);

    // The streak chip is added but never connected to shopRequested below, and it was made
    // untappable.
    for (BalanceChip *chip : {m_streak, m_xp, m_gems, m_keys})
        row->addWidget(chip, 0, Qt::AlignVCenter);
    // The theme is built once and kept for all later bars; only its top bar foreground is used
    // here, for the "Más" icon.
    static const AppTheme theme = buildTheme();
    QToolButton *more = iconButton(lineIcon(LineIcon::more, theme.topBar.foreground), QStringLiteral("Más"),
                                   QStringLiteral("moreButton"), this);
    more->setIconSize(QSize(24, 24));
    row->addWidget(more);

    for (BalanceChip *chip : {m_xp, m_gems, m_keys})
        connect(chip, &QAbstractButton::clicked, this, &HomeAppBar::shopRequested);
    connect(m_forge, &QToolButton::clicked, this, &HomeAppBar::forgeRequested);
    connect(more, &QToolButton::clicked, this, &HomeAppBar::moreRequested);

    // Uses this as the connection's context, so each connection ends when the bar is destroyed.
    const auto follow = [this](const ValueNotifier &holder, auto show) {
        connect(&holder, &ValueNotifier::changed, this, show);
    };
    follow(ScoreKeeper::streak, [this] { showStreak(); });
    follow(ExperienceKeeper::xp, [this] { showExperience(); });
    follow(GemKeeper::gems, [this] { showGems(); });
    follow(KeyKeeper::keys, [this] { showKeys(); });
    // Both key balances update the same chip, because it shows both counts and speaks both.
    follow(KeyKeeper::masterKeys, [this] { showKeys(); });
    // Run once here so the chips show the current balances before any change arrives.
    showStreak();
    showExperience();
    showGems();
    showKeys();
}

void HomeAppBar::showStreak()
{
    const qint64 streak = ScoreKeeper::streak.value();
    // A streak of 0 hides the chip, but its value and colours are still kept up to date.
    m_streak->setVisible(streak >= 1);
    m_streak->setValue(streak);
    m_streak->setAccessibleName(counted(streak, QStringLiteral("día de racha"), QStringLiteral("días de racha")));
    // Blue while ScoreKeeper reports activity today, grey otherwise.
    m_streak->setColors(ScoreKeeper::activeToday() ? chipColors(themeColor::brandBlue, 0.16, themeColor::brandBlue, themeColor::brandBlueDeep)
                                                   : chipColors(themeColor::textFaint, 0.16, themeColor::lineStrong, themeColor::textMuted));
}

void HomeAppBar::showExperience()
{
    const qint64 xp = ExperienceKeeper::xp.value();
    m_xp->setValue(xp);
    m_xp->setAccessibleName(QString::number(xp) + QStringLiteral(" XP"));
}

void HomeAppBar::showGems()
{
    const qint64 gems = GemKeeper::gems.value();
    m_gems->setValue(gems);
    m_gems->setAccessibleName(counted(gems, QStringLiteral("gema"), QStringLiteral("gemas")));
}

void HomeAppBar::showKeys()
{
    const qint64 keys = KeyKeeper::keys.value();
    const qint64 masterKeys = KeyKeeper::masterKeys.value();
    QString spoken = counted(keys, QStringLiteral("llave"), QStringLiteral("llaves"));
    // Master keys are spoken only when there is at least one, as in "3 llaves, 1 llave maestra".
    if (masterKeys >= 1)
        spoken += QStringLiteral(", ") + counted(masterKeys, QStringLiteral("llave maestra"), QStringLiteral("llaves maestras"));
    m_keys->setAccessibleName(spoken);
    m_keys->setValue(KeyKeeper::keys.value());
    m_masterKeys->setVisible(KeyKeeper::masterKeys.value() >= 1);
    m_masterKeyCount->setText(QString::number(KeyKeeper::masterKeys.value()));
    // The forge button shows only when there are enough keys for at least one master key.
    m_forgeBox->setVisible(KeyKeeper::keys.value() >= KeyKeeper::keysPerMasterKey);
}

} // namespace zemarill
