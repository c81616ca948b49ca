/*
 * Turns the bar's model into buttons, found by object name. buttonFor reuses a button or makes one
 * and connects it to emit pressed with its name. showLook sets the button's icon only when it
 * changed, its text or tooltip, and whether it is enabled. showControls deletes the buttons the
 * model dropped. It lays the row out again only when the ordered list of buttons changed.
 */
#include "ui/screens/challenge/bottom_bar_row.h"

#include "paint/theme_colors.h"
#include "ui/kit/labels.h"
#include "ui/widgets/line_icon.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QToolButton>

#include <algorithm>

namespace zemarill {
namespace {

// The share control shows the community icon. Play is returned after the switch for values outside
// the enum.
LineIcon iconOf(BarControl::Icon icon)
{
    switch (icon) {
    case BarControl::Icon::share: return LineIcon::community;
    case BarControl::Icon::copy: return LineIcon::copy;
    case BarControl::Icon::flask: return LineIcon::flask;
    case BarControl::Icon::pause: return LineIcon::pause;
    case BarControl::Icon::play: return LineIcon::play;
    case BarControl::Icon::stepLine: return LineIcon::stepLine;
    case BarControl::Icon::stepChange: return LineIcon::stepChange;
    case BarControl::Icon::hourglass: return LineIcon::hourglass;
    case BarControl::Icon::forward: return LineIcon::forward;
    }
    return LineIcon::play;
}

// The run button is told apart only by its object name: it gets text, the row's stretch and its
// own icon colours.
bool isRunButton(const QString &objectName)
{
    return objectName == u"runButton";
}

// The icon a button shows, so that an unchanged one is not drawn again.
constexpr char iconProperty[] = "barIcon";

} // namespace

BottomBarRow::BottomBarRow(bool secretZone, QWidget *parent)
    : QWidget(parent), m_secretZone(secretZone), m_layout(new QHBoxLayout(this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->setSpacing(4);
}

QAbstractButton *BottomBarRow::button(const QString &objectName) const
{
    // Null QPointers, from buttons already deleted, never match.
    const auto found = std::find_if(m_buttons.begin(), m_buttons.end(), [&objectName](const auto &button) {
        return button && button->objectName() == objectName;
    });
    return found == m_buttons.end() ? nullptr : found->data();
}

void BottomBarRow::showControls(const std::vector<BarControl> &controls)
{
    // Collected in the model's order; each entry is a button found by name or newly made.
    std::vector<QPointer<QAbstractButton>> shown;
    for (const BarControl &control : controls) {
        QAbstractButton &button = buttonFor(control);
        showLook(button, control);
        shown.emplace_back(&button);
    }
    for (const QPointer<QAbstractButton> &button : m_buttons) {
        // Each button the model no longer lists is deleted, and its QPointer in m_buttons goes
        // null. Deleting a widget also removes it from its layout.
        if (button && std::find(shown.begin(), shown.end(), button) == shown.end())
            delete button.data();
    }
    // The same buttons in the same order keep their layout and tab order. A removal always changes
    // the list, so the row is laid out again.
    if (shown == m_buttons)
        return;
    m_buttons = std::move(shown);
    // Laid out again in the model's order; the buttons themselves stay.
    while (QLayoutItem *item = m_layout->takeAt(0))
        delete item;
    for (const QPointer<QAbstractButton> &button : m_buttons) {
        // The run button gets 4 more pixels of space before it and stretch 1, so it fills the rest
        // of the row.
        if (isRunButton(button->objectName())) {
            m_layout->addSpacing(4);
            m_layout->addWidget(button, 1);
        } else {
            m_layout->addWidget(button);
        }
    }
    // Tab follows the bar from left to right, whenever each button was made.
    for (std::size_t i = 1; i < m_buttons.size(); ++i)
        setTabOrder(m_buttons[i - 1], m_buttons[i]);
}

QAbstractButton &BottomBarRow::buttonFor(const BarControl &control)
{
    // Found by object name, so a control that stays keeps its button from one state to the next.
    if (QAbstractButton *existing = button(control.objectName))
        return *existing;
    QAbstractButton *made = nullptr;
    if (isRunButton(control.objectName)) {
        // A new button has no icon yet; showLook gives it one right after.
        QPushButton *run = accessibleButton(control.text, control.objectName, this);
        run->setMinimumHeight(52);
        run->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        run->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: white; border: none;"
                                          " border-radius: 14px; font-weight: 700; font-size: 16px; }"
                                          "QPushButton:disabled { background: %2; }")
                               .arg(cssColor(themeColor::brandBlue), cssColor(themeColor::runButtonDisabled)));
        made = run;
    } else {
        QToolButton *button = iconButton({}, control.tooltip, control.objectName, this);
        button->setIconSize(QSize(24, 24));
        button->setMinimumSize(44, 52);
        made = button;
    }
    // The name is copied into the lambda, so the signal carries the control's name even if the
    // model's list is gone.
    connect(made, &QAbstractButton::clicked, this, [this, name = control.objectName] { emit pressed(name); });
    return *made;
}

void BottomBarRow::showLook(QAbstractButton &button, const BarControl &control) const
{
    // A new button has no such property, and an empty QVariant never equals the int, so its first
    // look always sets the icon.
    if (button.property(iconProperty) != int(control.icon)) {
        button.setProperty(iconProperty, int(control.icon));
        // The run button's icon is white, with a second colour for when it is disabled; the others
        // take the zone's bar ink.
        button.setIcon(isRunButton(control.objectName)
                           ? lineIcon(iconOf(control.icon), Qt::white, QColor::fromRgba(themeColor::whiteDisabledIcon))
                           : lineIcon(iconOf(control.icon), zoneLook(m_secretZone).barInk));
    }
    if (isRunButton(control.objectName)) {
        button.setText(control.text);
        button.setAccessibleName(control.text);
    } else {
        button.setToolTip(control.tooltip);
        button.setAccessibleName(control.tooltip);
    }
    // Set on every call, so a reused button follows each state's enabled flag.
    button.setEnabled(control.enabled);
}

} // namespace zemarill
