#pragma once

#include "paint/theme.h"

class QApplication;
class QWidget;

namespace zemarill {

// Loads the fonts (once) and installs the theme's palette, font and style sheet.
void applyTheme(QApplication &application, const AppTheme &theme);

// Tags a widget for the style sheet's rules and gives it the role's font.
void setThemeRole(QWidget &widget, ThemeRole role);

} // namespace zemarill
