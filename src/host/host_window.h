#pragma once

#include <QMainWindow>

#include <memory>

class QAbstractNativeEventFilter;

namespace zemarill {

// The top-level window: the application's root page fills it.
class HostWindow : public QMainWindow {
    Q_OBJECT
public:
    static constexpr QPoint origin{10, 10};
    static constexpr QSize initialSize{1280, 720};
    // The narrowest and lowest window the screens are laid out and proven for (the screen
    // gallery renders every screen at this size): nothing overlaps down to it.
    static constexpr QSize smallestSize{700, 720};

    explicit HostWindow(std::unique_ptr<QWidget> content);
    ~HostWindow() override;

private:
    std::unique_ptr<QAbstractNativeEventFilter> m_titleBarFollower;
};

} // namespace zemarill
