#pragma once

#include <QWidget>

#include <memory>

namespace zemarill {

class DragController;
class MessageBar;
class Overlay;
class PageStack;

// The one widget inside the window: the page stack, and above it the overlays, the transient
// message and the dragged image, in that order. Screens reach them through WindowRoot::of.
// The top overlay is modal: what lies under it takes no input of any kind and is not offered to
// assistive technology, though it looks the same under the scrim.
class WindowRoot : public QWidget {
    Q_OBJECT
public:
    explicit WindowRoot(QWidget *parent = nullptr);
    ~WindowRoot() override;

    // The root a widget is shown in; null for a widget outside any.
    static WindowRoot *of(const QWidget *widget);

    PageStack &pages() const { return *m_pages; }
    MessageBar &messages() const { return *m_messages; }
    DragController &drags() const { return *m_drags; }

    // Shows the overlay over everything open; it belongs to the root from now on. It belongs to
    // the page of the opener (by default the top page): it is shown only while that page is on top,
    // and closes, answering nothing, when that page leaves the stack.
    template <class T>
    T &open(std::unique_ptr<T> overlay, const QWidget *opener = nullptr)
    {
        T &shown = *overlay;
        openOverlay(std::move(overlay), opener);
        return shown;
    }
    Overlay *topOverlay() const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void openOverlay(std::unique_ptr<Overlay> overlay, const QWidget *opener);
    // Closes the overlays of closed pages, shows those of the top page, and gives input only to
    // the top overlay, or to the pages when none is shown.
    void settle();
    QList<Overlay *> openOverlays() const;

    PageStack *m_pages;
    MessageBar *m_messages;
    DragController *m_drags;
};

} // namespace zemarill
