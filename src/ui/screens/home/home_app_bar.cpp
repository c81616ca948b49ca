#include "ui/screens/home/home_app_bar.h"

#include "paint/image_assets.h"
#include "paint/theme.h"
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
#include <QMouseEvent>
#include <QPainter>
#include <QToolButton>

namespace zemarill {
namespace {

QColor faded(QRgb rgb, double opacity)
{
    QColor color = QColor::fromRgba(rgb);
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
    if (picture.startsWith(u"assets/"))
        return new Picture(picture, QSize(15, 15), parent);
    QLabel *emoji = plainTextLabel(picture, parent);
    emoji->setFont(fontWithPixelSize(displayFamily.toString(), 13));
    return emoji;
}

} // namespace

BalanceChip::BalanceChip(const QString &picture, bool tappable, QWidget *parent)
    : QWidget(parent), m_value(countLabel(this)), m_trailing(new QHBoxLayout), m_tappable(tappable)
{
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(9, 4, 10, 4);
    row->setSpacing(3);
    row->addWidget(chipPicture(picture, this));
    row->addWidget(m_value);
    m_trailing->setContentsMargins(0, 0, 0, 0);
    m_trailing->setSpacing(0);
    row->addLayout(m_trailing);
    if (tappable)
        setCursor(Qt::PointingHandCursor);
}

void BalanceChip::setColors(const ChipColors &colors)
{
    m_colors = colors;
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
    painter.setPen(QPen(m_colors.border, 1.2));
    painter.setBrush(m_colors.background);
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.6, 0.6, -0.6, -0.6), 16, 16);
}

void BalanceChip::mouseReleaseEvent(QMouseEvent *event)
{
    if (m_tappable && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit tapped();
}

HomeAppBar::HomeAppBar(QWidget *parent)
    : QWidget(parent),
      m_streak(new BalanceChip(QStringLiteral("🔥"), false, this)),
      m_keys(new BalanceChip(images::key.toString(), true, this)),
      m_masterKeys(new QWidget(m_keys)),
      m_masterKeyCount(countLabel(m_masterKeys)),
      m_forgeBox(new QWidget(m_keys)),
      m_forge(iconButton(lineIcon(LineIcon::wand, QColor::fromRgba(0xFF6B3A0E)), QStringLiteral("Fundir llaves"),
                         QStringLiteral("forgeButton"), m_forgeBox))
{
    setObjectName(QStringLiteral("appBar"));
    setThemeRole(*this, ThemeRole::topBar);
    setFixedHeight(56);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(12, 0, 8, 0);
    row->setSpacing(4);
    row->addStretch(1);

    m_streak->setObjectName(QStringLiteral("streakChip"));
    auto *xp = new BalanceChip(images::experience.toString(), true, this);
    xp->setObjectName(QStringLiteral("xpChip"));
    xp->setColors(chipColors(0xFF6F3FD4, 0.16, 0xFF6F3FD4, 0xFF4A2A99));
    auto *gems = new BalanceChip(images::basicGemA.toString(), true, this);
    gems->setObjectName(QStringLiteral("gemsChip"));
    gems->setColors(chipColors(0xFF9C6ADE, 0.18, 0xFF7B3FC4, 0xFF5A2D9E));
    m_keys->setObjectName(QStringLiteral("keysChip"));
    m_keys->setColors(chipColors(0xFFB5651D, 0.18, 0xFF8A4B12, 0xFF6B3A0E));

    auto *master = new QHBoxLayout(m_masterKeys);
    master->setContentsMargins(5, 0, 0, 0);
    master->setSpacing(3);
    master->addWidget(new Picture(images::masterKey, QSize(15, 15), m_masterKeys));
    m_masterKeyCount->setObjectName(QStringLiteral("masterKeyCount"));
    m_masterKeyCount->setStyleSheet(QStringLiteral("color: #6B3A0E;"));
    master->addWidget(m_masterKeyCount);
    m_keys->trailing().addWidget(m_masterKeys);
    auto *forge = new QHBoxLayout(m_forgeBox);
    forge->setContentsMargins(5, 0, 0, 0);
    m_forge->setIconSize(QSize(15, 15));
    m_forge->setAutoRaise(true);
    m_forge->setStyleSheet(QStringLiteral("QToolButton { border: none; padding: 0; }"));
    forge->addWidget(m_forge);
    m_keys->trailing().addWidget(m_forgeBox);

    for (BalanceChip *chip : {m_streak, xp, gems, m_keys})
        row->addWidget(chip, 0, Qt::AlignVCenter);
    static const AppTheme theme = buildTheme();
    QToolButton *more = iconButton(lineIcon(LineIcon::more, theme.topBar.foreground), QStringLiteral("Más"),
                                   QStringLiteral("moreButton"), this);
    more->setIconSize(QSize(24, 24));
    row->addWidget(more);

    for (BalanceChip *chip : {xp, gems, m_keys})
        connect(chip, &BalanceChip::tapped, this, &HomeAppBar::shopRequested);
    connect(m_forge, &QToolButton::clicked, this, &HomeAppBar::forgeRequested);
    connect(more, &QToolButton::clicked, this, &HomeAppBar::moreRequested);

    const auto follow = [this](const ValueNotifier &holder, auto show) {
        connect(&holder, &ValueNotifier::changed, this, show);
    };
    follow(ScoreKeeper::streak, [this] { showStreak(); });
    follow(ExperienceKeeper::xp, [xp] { xp->setValue(ExperienceKeeper::xp.value()); });
    follow(GemKeeper::gems, [gems] { gems->setValue(GemKeeper::gems.value()); });
    follow(KeyKeeper::keys, [this] { showKeys(); });
    follow(KeyKeeper::masterKeys, [this] { showKeys(); });
    showStreak();
    xp->setValue(ExperienceKeeper::xp.value());
    gems->setValue(GemKeeper::gems.value());
    showKeys();
}

void HomeAppBar::showStreak()
{
    const qint64 streak = ScoreKeeper::streak.value();
    m_streak->setVisible(streak >= 1);
    m_streak->setValue(streak);
    m_streak->setColors(ScoreKeeper::activeToday() ? chipColors(0xFF306998, 0.16, 0xFF306998, 0xFF1E4A6E)
                                                   : chipColors(0xFF9E9E9E, 0.16, 0xFFBDBDBD, 0xFF757575));
}

void HomeAppBar::showKeys()
{
    m_keys->setValue(KeyKeeper::keys.value());
    m_masterKeys->setVisible(KeyKeeper::masterKeys.value() >= 1);
    m_masterKeyCount->setText(QString::number(KeyKeeper::masterKeys.value()));
    m_forgeBox->setVisible(KeyKeeper::keys.value() >= KeyKeeper::keysPerMasterKey);
}

} // namespace zemarill
