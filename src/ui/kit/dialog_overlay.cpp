/*
 * Builds a centred dialog card holding an optional title, an optional body, and action buttons in
 * a right-aligned row that wraps. Each button is styled from its DialogAction style and the
 * DialogLook colours, and a click finishes the overlay with that action's answer. m_buttons keeps
 * answer and button pairs so actionButton can find one. placeCard() sizes the card by hand, within
 * a greatest width and the window's margins, and runs on each resize and each layout request from
 * inside.
 */
#include "ui/kit/dialog_overlay.h"

#include "paint/theme.h"
#include "paint/theme_colors.h"
#include "ui/kit/card_frame.h"
#include "ui/kit/labels.h"
#include "ui/widgets/dark_scroll.h"
#include "ui/widgets/flow_layout.h"

#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

namespace zemarill {
namespace {

constexpr int widest = 440;
constexpr int windowMargin = 24;
constexpr int padding = 24;

// The filled style has an accent background and white text, with a border in the text colour for
// focus. Outlined has accent text on a line-coloured border that turns to the accent for focus.
// The text style gets a plain accent label with a focus background.
QString buttonSheet(DialogAction::Style style, const DialogLook &look)
{
    // HexArgb writes the accent as #AARRGGBB, so its alpha reaches the style sheet.
    const QString accent = look.accent.name(QColor::HexArgb);
    switch (style) {
    case DialogAction::Style::filled:
        return QStringLiteral("QPushButton { background: %1; color: white; border: none; border-radius: 12px;"
                              " padding: 10px 18px; font-weight: 700; }"
                              "QPushButton:focus { border: 2px solid %2; }")
            .arg(accent, look.text.name(QColor::HexArgb));
    case DialogAction::Style::outlined:
        return QStringLiteral("QPushButton { background: transparent; color: %1; border: 2px solid %2;"
                              " border-radius: 12px; padding: 8px 16px; font-weight: 700; }"
                              "QPushButton:focus { border-color: %1; }")
            .arg(accent, cssColor(themeColor::line));
    // The text style leaves the switch to the shared return below, which also serves any value
    // outside the three.
    case DialogAction::Style::text:
        break;
    }
    return QStringLiteral("QPushButton { background: transparent; color: %1; border: none; border-radius: 12px;"
                          " padding: 10px 14px; font-weight: 700; }"
                          "QPushButton:focus { background: %2; }")
        .arg(accent, cssColor(themeColor::brandBlueFocus));
}

} // namespace

DialogOverlay::DialogOverlay(const QString &title, std::unique_ptr<QWidget> body,
                             const std::vector<DialogAction> &actions, const DialogLook &look)
    : m_card(new CardFrame(this))
{
    setObjectName(QStringLiteral("dialog"));
    m_card->setObjectName(QStringLiteral("dialogCard"));
    m_card->setColor(look.card);
    m_card->setRadius(look.radius);
    // Elevation 6 gives a 6 px shadow margin on each side, which placeCard adds to the card's
    // width.
    m_card->setElevation(6);
    // A dark card scrolls with the dark screens' scroll bars, not the platform's light ones.
    if (look.card.lightnessF() < 0.5)
        m_card->setStyleSheet(darkScrollBarStyle());

    auto *column = new QVBoxLayout(m_card);
    // 30 px on the top and sides and 18 px at the bottom, under the buttons.
    column->setContentsMargins(padding + 6, padding + 6, padding + 6, padding - 6);
    column->setSpacing(14);
    if (!title.isEmpty()) {
        QLabel *heading = plainTextLabel(title, m_card);
        heading->setObjectName(QStringLiteral("dialogTitle"));
        heading->setFont(fontWithPixelSize(displayFamily.toString(), 20, 800));
        heading->setStyleSheet(QStringLiteral("color: %1;").arg(look.text.name(QColor::HexArgb)));
        column->addWidget(heading);
    }
    if (body) {
        // The body becomes a child of the card before the layout takes it, and release hands its
        // ownership to that parent.
        body->setParent(m_card);
        column->addWidget(body.release());
    }
    // The actions stand in one row at the right while they fit the card, and wrap onto further
    // rows when they do not, so that no button is cut.
    auto *row = new FlowLayout(8);
    row->setLineAlignment(Qt::AlignRight);
    for (const DialogAction &action : actions) {
        QPushButton *button = accessibleButton(action.text, action.objectName, m_card);
        button->setStyleSheet(buttonSheet(action.style, look));
        button->setCursor(Qt::PointingHandCursor);
        // Each lambda captures its own answer by value, so each button finishes the dialog with
        // its own answer.
        connect(button, &QPushButton::clicked, this, [this, answer = action.answer] { finish(answer); });
        if (action.isDefault)
            setDefaultButton(button);
        m_buttons.emplace_back(action.answer, button);
        row->addWidget(button);
    }
    column->addLayout(row);
}

std::unique_ptr<QWidget> DialogOverlay::textBody(const QString &text, const DialogLook &look)
{
    // The label has no parent; the unique_ptr owns it until the constructor gives it to the card.
    auto label = std::unique_ptr<QLabel>(plainTextLabel(text, nullptr));
    label->setObjectName(QStringLiteral("dialogText"));
    label->setWordWrap(true);
    label->setFont(fontWithPixelSize(displayFamily.toString(), 15, 500));
    label->setStyleSheet(QStringLiteral("color: %1;").arg(look.text.name(QColor::HexArgb)));
    return label;
}

QRect DialogOverlay::cardRect() const
{
    return m_card->geometry();
}

QPushButton *DialogOverlay::actionButton(int answer) const
{
    // The first pair with that answer wins, and an answer no button has gives null.
    const auto found = std::find_if(m_buttons.begin(), m_buttons.end(), [answer](const auto &b) { return b.first == answer; });
    return found == m_buttons.end() ? nullptr : found->second;
}

bool DialogOverlay::event(QEvent *event)
{
    // The card is placed by hand, so a body whose size changed asks its overlay here.
    if (event->type() == QEvent::LayoutRequest)
        placeCard();
    return Overlay::event(event);
}

void DialogOverlay::resizeEvent(QResizeEvent *event)
{
    Overlay::resizeEvent(event);
    placeCard();
}

void DialogOverlay::placeCard()
{
    // The width is 440 plus both shadow margins, but no more than the window less 24 px on each
    // side: with elevation 6 in a 400 px window that is min(452, 352) = 352.
    const int width = std::min(widest + 2 * m_card->shadowMargin(), this->width() - 2 * windowMargin);
    // heightForWidth is positive when the layout's height depends on its width (wrapped text,
    // flowed buttons), otherwise the size hint is used; either way the height is capped at the
    // window less 48 px, so 552 in a 600 px window.
    const int height = std::min(m_card->heightForWidth(width) > 0 ? m_card->heightForWidth(width) : m_card->sizeHint().height(),
                                this->height() - 2 * windowMargin);
    // Centred on both axes in the overlay.
    m_card->setGeometry((this->width() - width) / 2, (this->height() - height) / 2, width, height);
}

} // namespace zemarill
