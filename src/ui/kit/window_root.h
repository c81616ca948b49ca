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

    // Shows the overlay over everything open; it belongs to the root from now on.
    template <class T>
    T &open(std::unique_ptr<T> overlay)
    {
        T &shown = *overlay;
        openOverlay(std::move(overlay));
        return shown;
    }
    Overlay *topOverlay() const;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void openOverlay(std::unique_ptr<Overlay> overlay);

    PageStack *m_pages;
    MessageBar *m_messages;
    DragController *m_drags;
};

} // namespace zemarill
