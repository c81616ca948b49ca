/*
 * Draws a tappable card that holds a challenge's goal, or the free mode's description, in one of
 * two forms stacked in one column: a folded one-line row, and an open row whose text sits in a
 * scroll box capped at 90 px. The constructor builds both forms once, and showFold hides whichever
 * form m_collapsed does not ask for; the card starts open. A tap on the card, a left release on
 * the text box's viewport or an assistive press only emits toggled, so the owner decides the fold
 * and calls setCollapsed back. Width changes seen by resizeEvent and viewport resizes seen by
 * eventFilter both go through fitTextBox to set the box's height.
 */
#include "ui/screens/challenge/guidance/goal_card.h"

#include "paint/image_assets.h"
#include "paint/line_icons.h"
#include "paint/theme.h"
#include "paint/theme_colors.h"
#include "ui/kit/labels.h"
#include "ui/widgets/line_icon.h"
#include "ui/widgets/picture.h"
#include "ui/widgets/styled_text.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QResizeEvent>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace zemarill {
namespace {

// The open text box grows with its text up to this many pixels; past that the text scrolls inside
// it.
constexpr int openTextHeight = 90;
// These three, with rowSpacing, make up the open row's space around the text: resizeEvent
// subtracts two margins, the picture, the chevron and two gaps from the card's width.
constexpr int openMargin = 14;
constexpr int openPicture = 24;
constexpr int chevronSide = 18;
constexpr int rowSpacing = 10;
constexpr double textLineHeight = 1.3;

// The secret zone swaps the light brand blue for cyan; this accent tints the flag, the card's fill
// and its border.
QColor accentOf(bool secret) { return QColor::fromRgba(secret ? themeColor::secretCyan : themeColor::brandBlueLight); }
QColor inkOf(bool secret) { return zoneLook(secret).ink; }

// A flag in the accent colour for a challenge, the free mode's picture without one.
QWidget *pictureOf(const Challenge *challenge, bool secret, int side, QWidget *parent)
{
    // A null challenge means free mode.
    if (!challenge)
        return new Picture(images::freeMode, QSize(side, side), parent);
    auto *flag = new QLabel(parent);
    flag->setPixmap(lineIcon(LineIcon::flag, accentOf(secret)).pixmap(side, side));
    flag->setFixedSize(side, side);
    return flag;
}

// The card as assistive technology reaches it: a button whose press is a tap, that tells
// whether the card is open.
class GoalCardAccessible final : public QAccessibleWidget {
public:
    // Reported as a button, so screen readers offer a press.
    explicit GoalCardAccessible(GoalCard *card) : QAccessibleWidget(card, QAccessible::Button) {}

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.expandable = true;
        // Expanded mirrors the fold, so the reported state follows each setCollapsed.
        state.expanded = !card()->isCollapsed();
        return state;
    }
    // The press action is listed ahead of the widget's own actions.
    QStringList actionNames() const override { return QStringList{pressAction()} << QAccessibleWidget::actionNames(); }
    void doAction(const QString &action) override
    {
        // Press goes through GoalCard::press, so a hidden or disabled card ignores it as it would
        // a tap.
        if (action == pressAction())
            card()->press();
        else
            QAccessibleWidget::doAction(action);
    }

private:
    GoalCard *card() const { return static_cast<GoalCard *>(widget()); }
};

// Qt tries the installed factories in turn; the name test, with the namespace as the meta-object
// spells it, limits this one to GoalCard, and nullptr leaves every other object to other
// factories.
QAccessibleInterface *goalCardAccessible(const QString &className, QObject *object)
{
    if (className == u"zemarill::GoalCard" && object && object->isWidgetType())
        return new GoalCardAccessible(static_cast<GoalCard *>(object));
    return nullptr;
}

} // namespace

QString introFullText(const Challenge *challenge)
{
    if (challenge)
        return challenge->prompt;
    return QStringLiteral("Arma lo que quieras con los bloques que ya conoces. Aquí no hay puntos ni reto fijo: es "
                          "tu espacio para experimentar.");
}

QString introLabel(const Challenge *challenge)
{
    return challenge ? QStringLiteral("Ver objetivo del reto") : QStringLiteral("Ver descripción de Modo libre");
}

GoalCard::GoalCard(const Challenge *challenge, bool isSecretZone, QWidget *parent)
    : QWidget(parent), m_challenge(challenge), m_secret(isSecretZone)
{
    setObjectName(QStringLiteral("goalCard"));
    QAccessible::installFactory(&goalCardAccessible); // Qt keeps one of each factory
    setCursor(Qt::PointingHandCursor);
    // The accessible name is the folded line's text in both forms.
    setAccessibleName(introLabel(challenge));
    auto *rows = new QVBoxLayout(this);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    // Both forms are made once and the fold shows one of them, so the open text comes back with
    // the height it had.
    m_folded = buildFolded();
    m_open = buildOpen();
    rows->addWidget(m_folded);
    rows->addWidget(m_open);
    // m_collapsed starts false, so the card first shows open.
    showFold();
}

QWidget *GoalCard::buildFolded()
{
    auto *form = new QWidget(this);
    auto *row = new QHBoxLayout(form);
    row->setSpacing(rowSpacing);
    // The folded form is tighter than the open one: margins of 12 by 8 instead of 14 all round,
    // and an 18 px picture instead of 24.
    row->setContentsMargins(12, 8, 12, 8);
    row->addWidget(pictureOf(m_challenge, m_secret, 18, form), 0, Qt::AlignVCenter);
    QLabel *label = plainTextLabel(introLabel(m_challenge), form);
    label->setObjectName(QStringLiteral("goalLabel"));
    label->setFont(fontWithPixelSize(displayFamily.toString(), 13, 600));
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(inkOf(m_secret).name(QColor::HexArgb)));
    // An ignored width lets a long label be cut by the row instead of widening the card.
    label->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    row->addWidget(label, 1, Qt::AlignVCenter);
    row->addWidget(chevron(false, form), 0, Qt::AlignVCenter);
    passTapsThrough(*form);
    return form;
}

QWidget *GoalCard::buildOpen()
{
    auto *form = new QWidget(this);
    auto *row = new QHBoxLayout(form);
    row->setSpacing(rowSpacing);
    row->setContentsMargins(openMargin, openMargin, openMargin, openMargin);
    row->addWidget(pictureOf(m_challenge, m_secret, openPicture, form), 0, Qt::AlignTop);
    auto *text = new StyledText(introFullText(m_challenge), {displayFamily.toString(), 14, 600, inkOf(m_secret)});
    text->setObjectName(QStringLiteral("goalText"));
    text->setLineHeight(textLineHeight);
    // The text is made without a parent; setWidget below places it inside the scroll area.
    m_textBox = new QScrollArea(form);
    m_textBox->setObjectName(QStringLiteral("goalTextBox"));
    m_textBox->setFrameShape(QFrame::NoFrame);
    // A resizable widget keeps the text as wide as the viewport, so it wraps; the horizontal bar
    // is switched off besides.
    m_textBox->setWidgetResizable(true);
    m_textBox->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_textBox->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    m_textBox->setWidget(text);
    m_textBox->viewport()->setCursor(Qt::PointingHandCursor);
    // The filter sees the viewport's resizes, to refit the height, and its left releases, to
    // toggle.
    m_textBox->viewport()->installEventFilter(this);
    row->addWidget(m_textBox, 1);
    row->addWidget(chevron(true, form), 0, Qt::AlignTop);
    passTapsThrough(*form);
    return form;
}

QLabel *GoalCard::chevron(bool open, QWidget *parent) const
{
    auto *chevron = new QLabel(parent);
    chevron->setObjectName(QStringLiteral("goalChevron"));
    // One chevron-down icon serves both forms.
    QPixmap arrow = lineIcon(LineIcon::chevronDown, inkOf(m_secret)).pixmap(chevronSide, chevronSide);
    // Open, it points up: a tap folds the card.
    if (open)
        arrow = arrow.transformed(QTransform().rotate(180));
    chevron->setPixmap(arrow);
    return chevron;
}

void GoalCard::passTapsThrough(QWidget &form)
{
    // Taps anywhere reach the card; the long text still scrolls under the wheel.
    for (QLabel *label : form.findChildren<QLabel *>())
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
    for (Picture *picture : form.findChildren<Picture *>())
        picture->setAttribute(Qt::WA_TransparentForMouseEvents);
    for (StyledText *text : form.findChildren<StyledText *>())
        text->setAttribute(Qt::WA_TransparentForMouseEvents);
}

void GoalCard::setCollapsed(bool collapsed)
{
    // An unchanged value returns early, so repeated calls neither toggle the forms nor repaint.
    if (m_collapsed == collapsed)
        return;
    m_collapsed = collapsed;
    showFold();
}

void GoalCard::showFold()
{
    m_folded->setVisible(m_collapsed);
    m_open->setVisible(!m_collapsed);
    // update repaints the frame, whose corner radius depends on the fold.
    update();
}

void GoalCard::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The text's width follows from the card's, so the box takes its height in the same layout
    // pass, folded or not; the box's own width, once laid out, settles it. A change of height
    // alone is the box's own doing.
    if (event->oldSize().width() != width())
        fitTextBox(width() - 2 * openMargin - openPicture - chevronSide - 2 * rowSpacing);
}

// A card 90 px wide or narrower would give zero or less; the max keeps heightForWidth at 1 px at
// least.
void GoalCard::fitTextBox(int textWidth)
{
    // As tall as the text, up to the box's limit, past which it scrolls.
    const int height = std::min(m_textBox->widget()->heightForWidth(std::max(1, textWidth)), openTextHeight);
    // setFixedHeight resizes the viewport, whose Resize comes back through eventFilter; this check
    // ends that round once the height settles.
    if (m_textBox->height() != height)
        m_textBox->setFixedHeight(height);
}

void GoalCard::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QColor accent = accentOf(m_secret);
    // The fill is the accent at 14 % opacity; the secret zone paints its own card colour instead
    // and a stronger border, 0.6 against 0.4.
    QColor fill = accent;
    fill.setAlphaF(0.14);
    QColor border = accent;
    border.setAlphaF(m_secret ? 0.6 : 0.4);
    painter.setPen(QPen(border, 1));
    painter.setBrush(m_secret ? QColor::fromRgba(themeColor::secretCard) : fill);
    const double radius = m_collapsed ? 14 : 18;
    // Inset by half a pixel so the 1 px pen falls wholly inside the widget.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), radius, radius);
}

bool GoalCard::eventFilter(QObject *watched, QEvent *event)
{
    // isVisible skips refits while folded; resizeEvent covers width changes then.
    if (watched == m_textBox->viewport() && event->type() == QEvent::Resize && m_textBox->isVisible())
        fitTextBox(m_textBox->viewport()->width());
    // Taken here, so that it does not reach the card as a second tap.
    if (event->type() == QEvent::MouseButtonRelease && static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton) {
        emit toggled();
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void GoalCard::press()
{
    // Only while enabled and visible, so assistive technology cannot toggle a card that a tap
    // could not reach.
    if (isEnabled() && isVisible())
        emit toggled();
}

void GoalCard::mouseReleaseEvent(QMouseEvent *event)
{
    // A release outside the card, after the press slid off it, does nothing.
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit toggled();
}

} // namespace zemarill
