/*
 * Holds the page stack, the overlays, the message bar and the drag controller under one root
 * widget, and keeps overlays in step with pages through settle. Overlays are direct children added
 * in order, so the last open one is on top; each records an owner page when it opens. settle runs
 * when an overlay opens or closes and when the stack changes. It dismisses overlays whose page
 * left, hides those of pages not on top, and makes everything but the topmost shown overlay inert;
 * it then shows the rest and raises the message bar and the drag image above them.
 */
#include "ui/kit/window_root.h"

#include "ui/kit/accessibility.h"
#include "ui/kit/drag_controller.h"
#include "ui/kit/drag_image.h"
#include "ui/kit/keyboard_focus.h"
#include "ui/kit/message_bar.h"
#include "ui/kit/overlay.h"
#include "ui/kit/page_stack.h"

#include <QPalette>
#include <QResizeEvent>

#include <algorithm>

namespace zemarill {
namespace {

// The page an overlay opened from this widget belongs to: the widget's own, or that of the
// overlay it sits in.
Page *pageOf(const QWidget *opener)
{
    // Walks up from the opener. A page found first is the owner; an overlay found first passes on
    // its own owner, so an overlay opened from another overlay belongs to the same page.
    for (const QWidget *up = opener; up; up = up->parentWidget()) {
        if (auto *page = qobject_cast<const Page *>(up))
            return const_cast<Page *>(page);
        if (auto *overlay = qobject_cast<const Overlay *>(up))
            return overlay->owner();
    }
    // A null opener, or one with no page or overlay above it, gives null, and the caller then uses
    // the top page.
    return nullptr;
}

// Disabled is the one state that every way of input respects (an accessible press included); an
// inert part keeps its look, since it is still seen under the scrim.
void setInert(QWidget &part, bool inert)
{
    // A part already in the wanted state is left alone, so the saved palette is not overwritten.
    if (part.isEnabled() != inert)
        return;
    if (inert) {
        QPalette look = part.palette();
        for (int role = 0; role < QPalette::NColorRoles; ++role) {
            const auto colorRole = static_cast<QPalette::ColorRole>(role);
            // The disabled palette copies the active colours, so an inert part does not grey out.
            look.setBrush(QPalette::Disabled, colorRole, look.brush(QPalette::Active, colorRole));
        }
        part.setPalette(look);
        part.setEnabled(false);
    } else {
        part.setEnabled(true);
        // An empty palette drops the copied colours and takes the inherited ones again.
        part.setPalette(QPalette());
    }
}

} // namespace

WindowRoot::WindowRoot(QWidget *parent)
    : QWidget(parent), m_pages(new PageStack(this)), m_messages(new MessageBar(this)), m_drags(new DragController(*this))
{
    setObjectName(QStringLiteral("windowRoot"));
    installKitAccessibility();
    installKeyboardFocus();
    // Every page change settles again, so the overlays of a closed page are dismissed.
    connect(m_pages, &PageStack::changed, this, &WindowRoot::settle);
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

QList<Overlay *> WindowRoot::openOverlays() const
{
    QList<Overlay *> open = findChildren<Overlay *>(Qt::FindDirectChildrenOnly);
    // Answered overlays can still be children until they are deleted; they are left out.
    open.removeIf([](const Overlay *overlay) { return overlay->isAnswered(); });
    return open;
}

Overlay *WindowRoot::topOverlay() const
{
    const QList<Overlay *> open = openOverlays();
    // Searched from the last child, the most recently opened, skipping hidden overlays of covered
    // pages.
    const auto shown = std::find_if(open.crbegin(), open.crend(), [](const Overlay *overlay) { return !overlay->isHidden(); });
    return shown == open.crend() ? nullptr : *shown;
}

void WindowRoot::openOverlay(std::unique_ptr<Overlay> overlay, const QWidget *opener)
{
    Overlay *opened = overlay.release();
    Page *owner = pageOf(opener);
    // With no page found for the opener, the overlay belongs to the current top page, which is
    // null on an empty stack.
    opened->setOwner(owner ? owner : m_pages->top());
    opened->setParent(this); // hidden until settled
    opened->setGeometry(rect());
    connect(opened, &Overlay::closed, this, &WindowRoot::settle);
    settle();
}

void WindowRoot::settle()
{
    const Page *top = m_pages->top();
    QList<Overlay *> shown;
    for (Overlay *overlay : openOverlays()) {
        // An overlay whose owner is null or no longer on its stack is dismissed. The loop returns
        // at once, since the list it iterates is then stale.
        if (overlay->hasOwner() && !(overlay->owner() && overlay->owner()->isStillShown())) {
            overlay->dismiss(); // which settles again
            return;
        }
        // Overlays without an owner show over any page.
        if (!overlay->hasOwner() || overlay->owner() == top)
            shown.append(overlay);
        else
            overlay->hide();
    }
    // Input is given before the overlay is shown, so that it can take the focus.
    Overlay *modal = shown.isEmpty() ? nullptr : shown.last();
    // The pages become inert whenever any overlay is shown.
    setInert(*m_pages, modal != nullptr);
    for (Overlay *overlay : openOverlays())
        setInert(*overlay, overlay != modal);
    bool raised = false;
    for (Overlay *overlay : shown) {
        if (overlay->isHidden()) {
            overlay->show();
            raised = true;
        }
    }
    // Raised only when an overlay was newly shown, to keep the message and the drag image above
    // it.
    if (raised) {
        m_messages->raise();
        m_drags->image().raise();
    }
}

void WindowRoot::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The pages and every overlay child, answered or not, fill the whole root.
    m_pages->setGeometry(rect());
    for (Overlay *overlay : findChildren<Overlay *>(Qt::FindDirectChildrenOnly))
        overlay->setGeometry(rect());
}

} // namespace zemarill
