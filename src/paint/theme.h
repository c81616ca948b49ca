#pragma once

// The theme's values: fonts and text styles, the colour scheme, the category colours of blocks
// and the pixel-art text outline. Applying them to widgets is ui/widgets/theme_widgets.h.

#include <QColor>
#include <QFont>
#include <QList>
#include <QMargins>
#include <QPalette>
#include <QPen>
#include <QPointF>
#include <QString>
#include <QStringView>

class QPainter;
class QRectF;

namespace zemarill {

// The style of a block's top tab and bottom notch; every block shape uses the trapezoid.
enum class BlockShapeStyle { trapezoid };

// The family names the code asks for; applyTheme maps them onto the loaded files.
inline constexpr QStringView displayFamily = u"Baloo2";
inline constexpr QStringView monoFamily = u"JetBrainsMono";

// A text's look. Sizes are logical pixels and kept fractional.
struct TextStyle {
    QString family;
    double pixelSize = 14;
    int weight = 400;
    QColor color;
    double letterSpacing = 0;

    QFont font() const;
    TextStyle withColor(const QColor &newColor) const;
    TextStyle withPixelSize(double newSize) const;
    TextStyle withWeight(int newWeight) const;
};

// A font of the family at an exact logical pixel size, fractions included.
QFont fontWithPixelSize(const QString &family, double pixelSize, int weight = 400);

struct ColorScheme {
    QColor seed;
    QColor primary;
    QColor onPrimary;
    QColor secondary;
    QColor onSecondary;
    QColor tertiary;
    QColor error;
    QColor onError;
    QColor surface;
    QColor onSurface;
    QColor outline;
};

// The default text scale, every style in the display family.
struct TextTheme {
    TextStyle displayLarge, displayMedium, displaySmall;
    TextStyle headlineLarge, headlineMedium, headlineSmall;
    TextStyle titleLarge, titleMedium, titleSmall;
    TextStyle bodyLarge, bodyMedium, bodySmall;
    TextStyle labelLarge, labelMedium, labelSmall;
};

struct TopBarTheme {
    QColor background;
    QColor foreground;
    double elevation = 0;
    bool centerTitle = false;
    TextStyle title;
};

struct ButtonTheme {
    QColor background; // invalid: transparent
    QColor foreground;
    QMargins padding;
    TextStyle label;
    double radius = 0;
    int borderWidth = 0;
    QColor borderColor;
};

struct CardTheme {
    QColor color;
    double elevation = 0;
    double radius = 0;
};

struct AppTheme {
    ColorScheme colors;
    QColor background;
    TextTheme text;
    TopBarTheme topBar;
    ButtonTheme filledButton;
    ButtonTheme outlinedButton;
    CardTheme card;

    QPalette palette() const;
    // Rules for the widgets tagged with setThemeRole.
    QString styleSheet() const;
};

AppTheme buildTheme();

// Loads every font file of the data folder's "assets/fonts" once; a missing or broken file is
// skipped and its family falls back to the system's.
void loadApplicationFonts();

// How a widget takes part in the style sheet: filled and outlined buttons, cards and the top bar.
enum class ThemeRole { filledButton, outlinedButton, card, topBar, topBarTitle };
// The value of a widget's "themeRole" property that the style sheet's rules select.
QString themeRoleName(ThemeRole role);

QColor categoryColor(QStringView category, bool neon = false);
QColor categoryColorDark(QStringView category);
QColor categoryTextColor(QStringView category);
QColor darkenColor(const QColor &color, double amount = 0.18);
QColor withOpacity(QColor color, double opacity);
// A pen with round caps and joins.
QPen roundPen(const QColor &color, double width);

TextStyle blockTextStyle(QStringView category);
const TextStyle &monoStyle();

struct TextShadow {
    QPointF offset;
    QColor color;
    double blurRadius = 0;

    friend bool operator==(const TextShadow &, const TextShadow &) = default;
};

// Eight hard black shadows around a text: a one-texel outline in the pixel-art look.
QList<TextShadow> pixelTextOutline(double width = 2);

// Draws text with its shadows behind it (blur is not drawn: the shadows used here have none).
void drawShadowedText(QPainter &painter, const QRectF &rect, int flags, const QString &text,
                      const TextStyle &style, const QList<TextShadow> &shadows);

} // namespace zemarill
