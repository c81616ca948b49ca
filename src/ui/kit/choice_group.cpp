/*
 * Puts checkable buttons in one exclusive QButtonGroup, using each button's list index as its id,
 * and passes only the turning-on toggles to chosen.
 */
#include "ui/kit/choice_group.h"

#include <QAbstractButton>
#include <QButtonGroup>

namespace zemarill {

void makeChoice(const QList<QAbstractButton *> &buttons, const QObject &context, std::function<void(int index)> chosen,
                Qt::ConnectionType connection)
{
    // An empty list is left alone, because the group takes the first button's parent as its owner.
    if (buttons.isEmpty())
        return;
    auto *group = new QButtonGroup(buttons.first()->parentWidget());
    group->setExclusive(true);
    for (int i = 0; i < buttons.size(); ++i)
        group->addButton(buttons.at(i), i);
    QObject::connect(
        group, &QButtonGroup::idToggled, &context,
        [chosen = std::move(chosen)](int index, bool on) {
            // idToggled fires for the button turned off as well as for the one turned on; checking
            // on calls chosen once for each change.
            if (on)
                chosen(index);
        },
        connection);
}

} // namespace zemarill
