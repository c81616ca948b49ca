/*
 * Installs a theme on the whole application, and tags single widgets with a style-sheet role and
 * that role's font.
 */
#include "ui/widgets/theme_widgets.h"

#include <QApplication>
#include <QStyle>
#include <QWidget>

namespace zemarill {

void applyTheme(QApplication &application, const AppTheme &theme)
{
    loadApplicationFonts();
    application.setPalette(theme.palette());
    application.setFont(theme.text.bodyMedium.font());
    application.setStyleSheet(theme.styleSheet());
}

void setThemeRole(QWidget &widget, ThemeRole role)
{
    // Built on the first call and kept for every later one.
    static const AppTheme theme = buildTheme();
    widget.setProperty("themeRole", themeRoleName(role));
    widget.setAttribute(Qt::WA_StyledBackground, true);
    // Letter spacing and fractional sizes cannot be said in a style sheet.
    switch (role) {
    case ThemeRole::filledButton: widget.setFont(theme.filledButton.label.font()); break;
    case ThemeRole::outlinedButton: widget.setFont(theme.outlinedButton.label.font()); break;
    case ThemeRole::topBarTitle: widget.setFont(theme.topBar.title.font()); break;
    case ThemeRole::card:
    case ThemeRole::topBar: break;
    }
    // Unpolishing and polishing again makes the style match the widget's new themeRole property
    // against the style sheet.
    widget.style()->unpolish(&widget);
    widget.style()->polish(&widget);
}

} // namespace zemarill
