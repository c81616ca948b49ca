/*
 * Draws the level-zero tutorial's screen dressing. TutorialBanner builds its instruction row and
 * its closing banner once, lets showStep choose which one is visible and rewrite the instruction's
 * text, and paints a green rounded frame behind both. PointingHand loads the hand image and sizes
 * itself for the largest pulse; pointAt moves it and setScale resizes it, both called from
 * outside. DragGhost is given a phase from outside and, on each paint, asks ghostPosition and
 * ghostOpacity where the block's chip and a smaller hand stand and how faded they are.
 */
#include "ui/screens/challenge/guidance/tutorial_views.h"

#include "engine/base/data_folder.h"
#include "paint/blocks/block_chip_picture.h"
#include "paint/image_assets.h"
#include "paint/theme.h"
#include "paint/theme_colors.h"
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

// Width of the drag ghost's hand, narrower than PointingHand::width (56); its height follows the
// image's proportions in drawHand.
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

// Draws the image at the given width and keeps its proportions for the height: a 200×250 image
// drawn 42 wide is 52.5 tall. A null image, such as one that failed to load, draws nothing, so its
// zero width is never divided by.
void drawHand(QPainter &painter, const QImage &hand, QPointF topLeft, double width)
{
    if (hand.isNull())
        return;
    painter.drawImage(QRectF(topLeft, QSizeF(width, width * hand.height() / hand.width())), hand);
}

} // namespace

TutorialBanner::TutorialBanner(QWidget *parent)
    : QWidget(parent), m_instruction(new QWidget(this)), m_done(new QWidget(this))
{
    setObjectName(QStringLiteral("tutorialBanner"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // Both banners are made once and take turns, so the instruction stays the same widget, with
    // its text changed, from step to step.
    auto *row = new QHBoxLayout(m_instruction);
    row->setContentsMargins(12, 12, 12, 12);
    row->setSpacing(10);
    row->addWidget(bannerLabel(QStringLiteral("🧭"), 20, 400, m_instruction), 0, Qt::AlignTop);
    m_text = bannerText(Tutorial::bannerText(0), 13.5, 700, m_instruction);
    m_text->setObjectName(QStringLiteral("tutorialText"));
    row->addWidget(m_text, 1);
    column->addWidget(m_instruction);

    auto *done = new QVBoxLayout(m_done);
    done->setContentsMargins(14, 14, 14, 14);
    done->setSpacing(0);
    QLabel *title = bannerLabel(QStringLiteral("🎉 ¡Ya sabes jugar!"), 15, 800, m_done);
    title->setObjectName(QStringLiteral("tutorialDoneTitle"));
    done->addWidget(title);
    done->addSpacing(6);
    done->addWidget(bannerText(QStringLiteral("Puntos, gemas, llaves y cofres se ganan resolviendo retos como "
                                              "este por todo el Ondrelia. ¡Ve a explorar!"),
                               13, 400, m_done));
    done->addSpacing(10);
    QPushButton *home = accessibleButton(QStringLiteral("Volver al inicio"), QStringLiteral("finishTutorialButton"), m_done);
    home->setCursor(Qt::PointingHandCursor);
    home->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; border: none;"
                                       " border-radius: 12px; padding: 10px 18px; font-weight: 700; }")
                            .arg(cssColor(themeColor::brandBlue)));
    connect(home, &QPushButton::clicked, this, &TutorialBanner::finishRequested);
    done->addWidget(home, 0, Qt::AlignRight);
    column->addWidget(m_done);
    // m_step starts at -1, so this first call does not return early and sets both banners'
    // visibility for step 0.
    showStep(0);
}

void TutorialBanner::showStep(int step)
{
    // Repeated calls for the same step do nothing; stateChanged makes such a call on every
    // guidance change.
    if (step == m_step)
        return;
    m_step = step;
    // Any step at or past lastStep (4) shows the closing banner; the instruction keeps its last
    // text while hidden.
    const bool instructing = step < Tutorial::lastStep;
    if (instructing)
        m_text->setText(Tutorial::bannerText(step));
    m_instruction->setVisible(instructing);
    m_done->setVisible(!instructing);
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
    // Inset by half the 1.5 px pen, so the stroke lies wholly inside the widget and is not clipped
    // at its edges.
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
    // When the image did not load, the hand is a square as tall as it is wide; otherwise the
    // image's proportions hold. At 56 wide, the constructor makes the widget ceil(56 × 1.25) = 70
    // px wide.
    return m_image.isNull() ? width : width * m_image.height() / m_image.width();
}

void PointingHand::pointAt(const QRectF &chip)
{
    // The corner subtracts the hand's own width and height from the target edges, so a taller
    // image moves the hand up, not down. raise() keeps it above the canvas's other children.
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
    // Scaling about the origin makes the hand grow right and down from its top-left corner, into
    // the room the constructor reserved for scales up to 1.25.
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
        // The chip's opacity follows the hand's fade times ghostChipOpacity, and the chip paints
        // from its own origin, so translating puts its top-left corner at the ghost position.
        painter.translate(at);
        m_chip->paint(painter);
        painter.restore();
    }
    painter.setOpacity(opacity);
    // The hand sits 30 px right of and 26 px below the block's top-left corner, so it moves with
    // the block.
    drawHand(painter, m_hand, at + QPointF(30, 26), ghostHandWidth);
}

} // namespace zemarill
