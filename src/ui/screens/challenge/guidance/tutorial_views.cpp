#include "ui/screens/challenge/guidance/tutorial_views.h"

#include "engine/base/data_folder.h"
#include "paint/blocks/block_chip_picture.h"
#include "paint/image_assets.h"
#include "paint/theme.h"
#include "paint/theme_colors.h"
#include "ui/kit/clear_layout.h"
#include "ui/kit/labels.h"
#include "ui/screens/challenge/guidance/guidance_motion.h"
#include "ui/screens/challenge/guidance/tutorial.h"
#include "ui/widgets/styled_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace zemarill {
namespace {

constexpr double ghostHandWidth = 42;
constexpr double ghostChipOpacity = 0.55;

QLabel *bannerLabel(const QString &text, double size, int weight, QWidget *parent)
{
    QLabel *label = plainTextLabel(text, parent);
    label->setWordWrap(true);
    label->setFont(fontWithPixelSize(displayFamily.toString(), size, weight));
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(cssColor(themeColor::codeInk)));
    return label;
}

StyledText *bannerText(const QString &text, double size, int weight, QWidget *parent)
{
    auto *paragraph =
        new StyledText(text, {displayFamily.toString(), size, weight, QColor::fromRgba(themeColor::codeInk)}, parent);
    paragraph->setLineHeight(1.3);
    return paragraph;
}

void drawHand(QPainter &painter, const QImage &hand, QPointF topLeft, double width)
{
    if (hand.isNull())
        return;
    painter.drawImage(QRectF(topLeft, QSizeF(width, width * hand.height() / hand.width())), hand);
}

} // namespace

TutorialBanner::TutorialBanner(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("tutorialBanner"));
    new QVBoxLayout(this);
    showStep(0);
}

void TutorialBanner::showStep(int step)
{
    if (step == m_step)
        return;
    m_step = step;
    QLayout &column = *layout();
    clearLayout(column);
    auto &vertical = static_cast<QVBoxLayout &>(column);
    if (step < Tutorial::lastStep) {
        vertical.setContentsMargins(12, 12, 12, 12);
        auto *row = new QHBoxLayout;
        row->setSpacing(10);
        row->addWidget(bannerLabel(QStringLiteral("🧭"), 20, 400, this), 0, Qt::AlignTop);
        StyledText *text = bannerText(Tutorial::bannerText(step), 13.5, 700, this);
        text->setObjectName(QStringLiteral("tutorialText"));
        row->addWidget(text, 1);
        vertical.addLayout(row);
    } else {
        vertical.setContentsMargins(14, 14, 14, 14);
        vertical.setSpacing(0);
        QLabel *title = bannerLabel(QStringLiteral("🎉 ¡Ya sabes jugar!"), 15, 800, this);
        title->setObjectName(QStringLiteral("tutorialDoneTitle"));
        vertical.addWidget(title);
        vertical.addSpacing(6);
        vertical.addWidget(bannerText(QStringLiteral("Puntos, gemas, llaves y cofres se ganan resolviendo retos como "
                                                     "este por todo el Ondrelia. ¡Ve a explorar!"),
                                      13, 400, this));
        vertical.addSpacing(10);
        QPushButton *home = accessibleButton(QStringLiteral("Volver al inicio"), QStringLiteral("finishTutorialButton"), this);
        home->setCursor(Qt::PointingHandCursor);
        home->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; border: none;"
                                           " border-radius: 12px; padding: 10px 18px; font-weight: 700; }")
                                .arg(cssColor(themeColor::brandBlue)));
        connect(home, &QPushButton::clicked, this, &TutorialBanner::finishRequested);
        vertical.addWidget(home, 0, Qt::AlignRight);
    }
    update();
}

void TutorialBanner::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor green = QColor::fromRgba(themeColor::brandGreen);
    QColor fill = green;
    fill.setAlphaF(m_step < Tutorial::lastStep ? 0.16 : 0.18);
    painter.setPen(QPen(green, 1.5));
    painter.setBrush(fill);
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75), 16, 16);
}

PointingHand::PointingHand(QWidget *parent) : QWidget(parent), m_image(dataPath(images::pointingHand.toString()))
{
    setObjectName(QStringLiteral("pointingHand"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Room for the strongest beat.
    resize(int(std::ceil(width * 1.25)), int(std::ceil(handHeight() * 1.25)));
}

double PointingHand::handHeight() const
{
    return m_image.isNull() ? width : width * m_image.height() / m_image.width();
}

void PointingHand::pointAt(const QRectF &chip)
{
    move(QPointF(chip.right() + 26 - width, chip.bottom() + 34 - handHeight()).toPoint());
    raise();
}

void PointingHand::setScale(double scale)
{
    if (scale == m_scale)
        return;
    m_scale = scale;
    update();
}

void PointingHand::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.scale(m_scale, m_scale);
    drawHand(painter, m_image, QPointF(0, 0), width);
}

DragGhost::DragGhost(BlockDefPtr block, std::function<std::optional<QPointF>()> start, QWidget *parent)
    : QWidget(parent), m_chip(block ? std::make_unique<BlockChipPicture>(std::move(block)) : nullptr),
      m_start(std::move(start)), m_hand(dataPath(images::pointingHand.toString()))
{
    setObjectName(QStringLiteral("dragGhost"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

DragGhost::~DragGhost() = default;

void DragGhost::setPhase(double phase)
{
    m_phase = phase;
    update();
}

QPointF DragGhost::position() const
{
    return ghostPosition(m_phase, size(), m_start ? m_start() : std::nullopt);
}

void DragGhost::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const double opacity = ghostOpacity(m_phase);
    const QPointF at = position();
    if (m_chip) {
        painter.save();
        painter.setOpacity(opacity * ghostChipOpacity);
        painter.translate(at);
        m_chip->paint(painter);
        painter.restore();
    }
    painter.setOpacity(opacity);
    drawHand(painter, m_hand, at + QPointF(30, 26), ghostHandWidth);
}

} // namespace zemarill
