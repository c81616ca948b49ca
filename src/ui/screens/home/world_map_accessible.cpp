/*
 * Exposes the painted world map to assistive technology. A factory gives each WorldMapView a pane
 * interface whose children are the map's tap areas, made on demand and registered with Qt. Each
 * child keeps only the view and an index into the map's target list, and it reads its area again
 * on every question. After the map is laid out again, the same interfaces therefore report the new
 * names and places. Pressing a child calls the view's press with the current target.
 */
#include "ui/screens/home/world_map_accessible.h"

#include "ui/screens/home/world_map_view.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QAccessibleWidget>
#include <QPointer>
#include <QScrollBar>
#include <QWindow>

#include <map>

namespace zemarill {
namespace {

// One area of the map that answers taps, by its place in the map's list: read afresh at every
// question, so that it follows the map when the map is laid out again.
class MapTargetAccessible final : public QAccessibleInterface, public QAccessibleActionInterface {
public:
    MapTargetAccessible(WorldMapView *view, std::size_t index) : m_view(view), m_index(index) {}

    // A child turns invalid once the view is gone or its index passes the end of the target list,
    // for example after a rebuild that leaves fewer areas.
    bool isValid() const override { return area() != nullptr; }
    QObject *object() const override { return nullptr; }
    QWindow *window() const override { return m_view ? m_view->window()->windowHandle() : nullptr; }
    QAccessibleInterface *parent() const override { return QAccessible::queryAccessibleInterface(m_view.data()); }
    QAccessibleInterface *child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface *) const override { return -1; }
    QAccessibleInterface *childAt(int, int) const override { return nullptr; }
    QAccessible::Role role() const override { return QAccessible::Button; }

    QString text(QAccessible::Text t) const override
    {
        const MapTargetArea *target = area();
        return target && t == QAccessible::Name ? target->name : QString();
    }
    void setText(QAccessible::Text, const QString &) override {}

    QAccessible::State state() const override
    {
        QAccessible::State state;
        if (!m_view || !m_view->isEnabled())
            state.disabled = true;
        // An area counts as offscreen when its screen rectangle misses the viewport, for example
        // when it is scrolled out of sight. With no view, the empty rectangle never intersects, so
        // the area is offscreen.
        state.offscreen = !rect().intersects(m_view ? viewportOnScreen() : QRect());
        return state;
    }

    QRect rect() const override
    {
        const MapTargetArea *target = area();
        if (!target)
            return {};
        // Areas are in map coordinates. Subtracting the vertical scroll gives viewport
        // coordinates, and adding the viewport's global origin gives screen coordinates. An area
        // at y 900, with the map scrolled by 600, starts 300 pixels below the viewport's top.
        const QRectF inViewport = target->area.translated(0, -m_view->verticalScrollBar()->value());
        return inViewport.toAlignedRect().translated(m_view->viewport()->mapToGlobal(QPoint()));
    }

    void *interface_cast(QAccessible::InterfaceType type) override
    {
        // Only the action interface is offered, so press is the one thing a screen reader can do
        // with an area.
        return type == QAccessible::ActionInterface ? static_cast<QAccessibleActionInterface *>(this) : nullptr;
    }

    QStringList actionNames() const override { return {pressAction()}; }
    void doAction(const QString &action) override
    {
        if (const MapTargetArea *target = area(); target && action == pressAction())
            m_view->press(target->target);
    }
    QStringList keyBindingsForAction(const QString &) const override { return {}; }

private:
    const MapTargetArea *area() const
    {
        if (!m_view || m_index >= m_view->map().targets.size())
            return nullptr;
        return &m_view->map().targets[m_index];
    }
    QRect viewportOnScreen() const
    {
        return QRect(m_view->viewport()->mapToGlobal(QPoint()), m_view->viewport()->size());
    }

    QPointer<WorldMapView> m_view;
    std::size_t m_index;
};

// The map itself: its children are its areas, not the scroll area's parts.
class WorldMapAccessible final : public QAccessibleWidget {
public:
    explicit WorldMapAccessible(WorldMapView *view) : QAccessibleWidget(view, QAccessible::Pane) {}
    ~WorldMapAccessible() override
    {
        for (const auto &[index, id] : m_children)
            QAccessible::deleteAccessibleInterface(id);
    }

    // Counts the targets afresh, so the number of children follows each rebuild of the map.
    int childCount() const override { return int(view()->map().targets.size()); }

    QAccessibleInterface *child(int index) const override
    {
        if (index < 0 || index >= childCount())
            return nullptr;
        // Reuses the interface already made for an index, so repeated questions return the same
        // object. It stays registered until the pane's destructor deletes it.
        const auto found = m_children.find(std::size_t(index));
        if (found != m_children.end())
            return QAccessible::accessibleInterface(found->second);
        auto *made = new MapTargetAccessible(view(), std::size_t(index));
        m_children.emplace(std::size_t(index), QAccessible::registerAccessibleInterface(made));
        return made;
    }

    // Only interfaces that were already made can be asked about, so searching the made ones is
    // enough.
    int indexOfChild(const QAccessibleInterface *child) const override
    {
        for (const auto &[index, id] : m_children) {
            if (QAccessible::accessibleInterface(id) == child)
                return int(index);
        }
        return -1;
    }

    QAccessibleInterface *childAt(int x, int y) const override
    {
        // Asks the children in order, which makes each one's interface. The first child whose
        // screen rectangle holds the global point is returned.
        for (int i = 0; i < childCount(); ++i) {
            if (QAccessibleInterface *each = child(i); each->rect().contains(x, y))
                return each;
        }
        return nullptr;
    }

private:
    WorldMapView *view() const { return static_cast<WorldMapView *>(widget()); }

    // Made when first asked for, and kept while the map lives, as assistive technology holds them.
    mutable std::map<std::size_t, QAccessible::Id> m_children;
};

QAccessibleInterface *worldMapAccessible(const QString &className, QObject *object)
{
    // Answers only for WorldMapView widgets. For any other class it returns nullptr, so Qt keeps
    // looking elsewhere.
    if (className == u"zemarill::WorldMapView" && object && object->isWidgetType())
        return new WorldMapAccessible(static_cast<WorldMapView *>(object));
    return nullptr;
}

} // namespace

void installWorldMapAccessibility()
{
    // Qt keeps one of each factory, however often it is installed.
    QAccessible::installFactory(&worldMapAccessible);
}

} // namespace zemarill
