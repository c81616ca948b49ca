#include "host/host_window.h"

#include "host/native_window.h"

namespace zemarill {

HostWindow::HostWindow(std::unique_ptr<QWidget> content)
{
    setWindowTitle(QStringLiteral("zemarill"));
    setCentralWidget(content.release());
    // Logical pixels: Qt scales them to the monitor's DPI.
    move(origin);
    resize(initialSize);
    applyTitleBarTheme(*this);
}

} // namespace zemarill
