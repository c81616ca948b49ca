#include "ui/kit/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

namespace zemarill {
namespace {

// A container whose children take turns: only those shown and enabled are its children.
class TakingTurnsAccessible final : public QAccessibleWidget {
public:
    TakingTurnsAccessible(QWidget *widget, QAccessible::Role role) : QAccessibleWidget(widget, role) {}

    int childCount() const override { return int(live().size()); }

    QAccessibleInterface *child(int index) const override
    {
        const QList<QWidget *> children = live();
        return index >= 0 && index < children.size() ? QAccessible::queryAccessibleInterface(children.at(index)) : nullptr;
    }

    int indexOfChild(const QAccessibleInterface *child) const override
    {
        return child ? int(live().indexOf(qobject_cast<QWidget *>(child->object()))) : -1;
    }

private:
    QList<QWidget *> live() const
    {
        QList<QWidget *> children = widget()->findChildren<QWidget *>(Qt::FindDirectChildrenOnly);
        children.removeIf([](const QWidget *child) { return child->isHidden() || !child->isEnabled() || child->isWindow(); });
        return children;
    }
};

QAccessibleInterface *kitAccessible(const QString &className, QObject *object)
{
    if (!object || !object->isWidgetType())
        return nullptr;
    auto *widget = static_cast<QWidget *>(object);
    if (className == u"zemarill::WindowRoot")
        return new TakingTurnsAccessible(widget, QAccessible::Client);
    if (className == u"zemarill::PageStack")
        return new TakingTurnsAccessible(widget, QAccessible::LayeredPane);
    // Read as a label is: its name is its text.
    if (className == u"zemarill::StyledText")
        return new QAccessibleWidget(widget, QAccessible::StaticText);
    return nullptr;
}

} // namespace

void installKitAccessibility()
{
    // Qt keeps one of each factory, however often it is installed.
    QAccessible::installFactory(&kitAccessible);
}

} // namespace zemarill
