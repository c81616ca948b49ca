#include "ui/kit/window_root.h"

#include "ui/kit/drag_controller.h"
#include "ui/kit/drag_image.h"
#include "ui/kit/message_bar.h"
#include "ui/kit/overlay.h"
#include "ui/kit/page_stack.h"

#include <QResizeEvent>

namespace zemarill {

WindowRoot::WindowRoot(QWidget *parent)
    : QWidget(parent), m_pages(new PageStack(this)), m_messages(new MessageBar(this)), m_drags(new DragController(*this))
{
    setObjectName(QStringLiteral("windowRoot"));
}

WindowRoot::~WindowRoot() = default;

WindowRoot *WindowRoot::of(const QWidget *widget)
{
    for (auto *up = const_cast<QWidget *>(widget); up; up = up->parentWidget()) {
        if (auto *root = qobject_cast<WindowRoot *>(up))
            return root;
    }
    return nullptr;
}

Overlay *WindowRoot::topOverlay() const
{
    const QList<Overlay *> overlays = findChildren<Overlay *>(Qt::FindDirectChildrenOnly);
    for (auto it = overlays.crbegin(); it != overlays.crend(); ++it) {
        if (!(*it)->isAnswered())
            return *it;
    }
    return nullptr;
}

void WindowRoot::openOverlay(std::unique_ptr<Overlay> overlay)
{
    Overlay *shown = overlay.release();
    shown->setParent(this);
    shown->setGeometry(rect());
    shown->show();
    m_messages->raise();
    m_drags->image().raise();
}

void WindowRoot::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_pages->setGeometry(rect());
    for (Overlay *overlay : findChildren<Overlay *>(Qt::FindDirectChildrenOnly))
        overlay->setGeometry(rect());
}

} // namespace zemarill
