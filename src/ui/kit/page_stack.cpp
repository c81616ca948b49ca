/*
 * Keeps pages in a QStackedWidget whose last widget is the top page. Push, replace and close go
 * through add, which disables the covered page, and closeOne, which detaches a page, finishes its
 * closing completion, calls pageClosed and schedules deletion. Each public change then emits
 * changed once the stack is settled, and emits topChanged when a different page ends up on top.
 * Page::m_onStack is the shared flag: add sets it, closeOne clears it, and pageStack() answers
 * null once it is false.
 */
#include "ui/kit/page_stack.h"

namespace zemarill {

Page::~Page()
{
    // Finishing here as well means flows awaiting closing() resume even when the page is destroyed
    // with its window rather than closed by the stack.
    m_closing.finish();
}

PageStack *Page::pageStack() const
{
    // Checked first, so a closed page that is still waiting for deleteLater reports no stack.
    if (!m_onStack)
        return nullptr;
    for (QWidget *up = parentWidget(); up; up = up->parentWidget()) {
        if (auto *stack = qobject_cast<PageStack *>(up))
            return stack;
    }
    return nullptr;
}

PageStack::PageStack(QWidget *parent) : QStackedWidget(parent)
{
    setObjectName(QStringLiteral("pageStack"));
}

Page *PageStack::top() const
{
    // Widgets are indexed bottom-up, so the last index is the top: with three pages it is index 2.
    return count() ? static_cast<Page *>(widget(count() - 1)) : nullptr;
}

bool PageStack::contains(const Page *page) const
{
    return page && indexOf(const_cast<Page *>(page)) >= 0;
}

void PageStack::add(std::unique_ptr<Page> page)
{
    // Disabling the covered page keeps input on the top page only.
    if (Page *covered = top())
        covered->setEnabled(false);
    // From here the stack owns the page as its Qt parent.
    Page *added = page.release();
    added->m_onStack = true;
    addWidget(added);
    setCurrentWidget(added);
    added->setFocus();
}

void PageStack::closeOne(Page *page)
{
    // The order matters: the page leaves the stack and its flag clears before finish and
    // pageClosed run, so code resumed by closing() already sees isStillShown() as false. Deletion
    // is deferred, so callers still on the stack can use the pointer.
    removeWidget(page);
    page->m_onStack = false;
    page->m_closing.finish();
    page->pageClosed();
    page->hide();
    page->deleteLater();
}

void PageStack::uncoverTop()
{
    // Runs after the old top was removed, so count() - 1 is the page now on top; close only gets
    // here with at least two pages, so one remains.
    setCurrentIndex(count() - 1);
    top()->setEnabled(true);
    top()->setFocus();
}

void PageStack::push(std::unique_ptr<Page> page)
{
    add(std::move(page));
    emit topChanged(top());
    emit changed();
}

bool PageStack::pop()
{
    // Pop never empties the stack: with zero or one page it returns false.
    if (count() < 2)
        return false;
    return close(top());
}

void PageStack::replace(std::unique_ptr<Page> page)
{
    Page *old = top();
    add(std::move(page));
    // The old top is closed only after the new page is added, so the stack is never empty in
    // between; add has already disabled the old top.
    if (old)
        closeOne(old);
    emit topChanged(top());
    emit changed();
}

void PageStack::removeAllBeneath(const Page *page)
{
    // A page that is not on this stack changes nothing and emits no signal.
    const int at = indexOf(const_cast<Page *>(page));
    if (at < 0)
        return;
    // From the top down, so every page closes while the ones beneath it are still there.
    for (int i = at - 1; i >= 0; --i)
        closeOne(static_cast<Page *>(widget(i)));
    emit changed();
}

bool PageStack::close(Page *page)
{
    // Refuses a page that is not on this stack, and refuses to close the last page.
    if (!contains(page) || count() < 2)
        return false;
    // Read before closeOne, since afterwards the page is no longer top.
    const bool wasTop = page == top();
    closeOne(page);
    if (wasTop) {
        uncoverTop();
        // Only the page that was uncovered is told, after it has been enabled and focused.
        top()->pageShownAgain();
        emit topChanged(top());
    }
    emit changed();
    return true;
}

} // namespace zemarill
