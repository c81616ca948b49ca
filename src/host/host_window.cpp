#include "host/host_window.h"

#include "host/native_window.h"

#include <QAbstractNativeEventFilter>

namespace zemarill {

HostWindow::HostWindow(std::unique_ptr<QWidget> content)
{
    setWindowTitle(QStringLiteral("zemarill"));
    setCentralWidget(content.release());
    // Logical pixels: Qt scales them to the monitor's DPI, and again when the window moves to a
    // monitor of another DPI.
    move(origin);
    setMinimumSize(smallestSize);
    resize(initialSize);
    applyTitleBarTheme(*this);
    m_titleBarFollower = followTitleBarTheme(*this);
}

HostWindow::~HostWindow() = default;

} // namespace zemarill
