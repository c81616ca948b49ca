#pragma once

#include <QList>
#include <Qt>

#include <functional>

class QAbstractButton;
class QObject;

namespace zemarill {

// Makes checkable buttons one choice: exactly one stays checked however a button is pressed (a
// click, a key, an accessible toggle), and chosen(index) follows the one that turned on, called
// in the context as the connection says. The group belongs to the first button's parent.
void makeChoice(const QList<QAbstractButton *> &buttons, const QObject &context, std::function<void(int index)> chosen,
                Qt::ConnectionType connection = Qt::AutoConnection);

} // namespace zemarill
