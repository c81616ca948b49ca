#pragma once

#include "app_export.h"

#include <QStringList>
#include <QWidget>

#include <memory>

// The application library's one entry point: prepares the application (fonts, theme, services)
// and answers its root page, which the host shows in its top-level window. The arguments are
// passed through and not read.
APP_EXPORT std::unique_ptr<QWidget> appMain(const QStringList &arguments);
