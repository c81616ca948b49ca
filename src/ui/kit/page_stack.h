#pragma once

// Navigation: the stack of pages and what a page learns of it.

#include <QPointer>
#include <QStackedWidget>
#include <QWidget>

// After Qt's headers, which moc must have read before the standard library's concepts.
#include "ui/kit/completion.h"

#include <memory>

namespace zemarill {

class PageStack;

// A screen on the page stack. "Still shown" means "still on the stack": an asynchronous flow
// checks it after every wait, so that nothing reaches a page that was closed meanwhile.
class Page : public QWidget {
    Q_OBJECT
public:
    explicit Page(QWidget *parent = nullptr) : QWidget(parent) {}
    ~Page() override;

    bool isStillShown() const { return m_onStack; }
    // co_await page.closing(): resumes once the page has left its stack, or gone with its window.
    Completion closing() const { return m_closing; }
    // The stack this page is on; null once it is closed.
    PageStack *pageStack() const;

protected:
    // Called once, when the page leaves the stack; it is deleted soon after.
    virtual void pageClosed() {}
    // Called when the page above it closed and it is on top again.
    virtual void pageShownAgain() {}

private:
    friend class PageStack;
    bool m_onStack = false;
    Completion m_closing;
};

// A weak handle for flows that outlive their wait: true while the page is on its stack.
class ShownToken {
public:
    explicit ShownToken(const Page &page) : m_page(&page) {}
    bool stillShown() const { return m_page && m_page->isStillShown(); }
    explicit operator bool() const { return stillShown(); }

private:
    QPointer<const Page> m_page;
};

// Only the top page takes input of any kind (pointer, keys, assistive technology's actions): the
// pages under it are disabled while covered, and not offered to assistive technology.
class PageStack : public QStackedWidget {
    Q_OBJECT
public:
    explicit PageStack(QWidget *parent = nullptr);

    Page *top() const;
    int depth() const { return count(); }
    bool contains(const Page *page) const;

    void push(std::unique_ptr<Page> page);
    // Closes the top page, unless it is the only one.
    bool pop();
    // Closes the top page and shows this one in its place.
    void replace(std::unique_ptr<Page> page);
    // Closes every page under this one, which stays on top of what is left.
    void removeAllBeneath(const Page *page);
    // Closes this page wherever it stands; the page under it is shown again if it was on top.
    bool close(Page *page);

signals:
    void topChanged(zemarill::Page *top);
    // After every push, pop, replace or removal, once the stack is settled.
    void changed();

private:
    void add(std::unique_ptr<Page> page);
    void closeOne(Page *page);
    // The top page enabled and shown again, after the page over it closed.
    void uncoverTop();
};

} // namespace zemarill
