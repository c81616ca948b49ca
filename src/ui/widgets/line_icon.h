#pragma once

#include "paint/line_icons.h"
#include "paint/theme_colors.h"

#include <QIcon>

namespace zemarill {

// A line icon as a QIcon for buttons, drawn at every size and state it is asked for.
QIcon lineIcon(LineIcon icon, const QColor &color, const QColor &disabledColor = QColor::fromRgba(themeColor::disabledIcon));

} // namespace zemarill
