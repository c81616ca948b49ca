#pragma once

#include "app_export.h"

#include <QStringList>
#include <QWidget>

#include <memory>

// The application library's one entry point: prepares the application (fonts, theme, services)
// and answers its root page, which the host shows in its top-level window. The arguments are
// passed through and not read. Null when Zemarill is already open on this computer's store: that
// window has been asked to come forward, and the host ends with status 0.
APP_EXPORT std::unique_ptr<QWidget> appMain(const QStringList &arguments);
