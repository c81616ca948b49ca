/*
 * Builds the application's theme values and the functions that paint with them. buildTheme fills
 * an AppTheme from the themeColor constants and the display family; palette and styleSheet turn
 * that AppTheme into a QPalette and into style-sheet rules selected by the themeRole property.
 * Fonts are requested by the family names in theme.h, and loadApplicationFonts maps those names
 * onto the loaded font files through QFont substitutions. The remaining helpers give block
 * categories their colours, darken colours in HSL, and draw text over hard shadow copies.
 */
#include "paint/theme.h"

#include "engine/base/data_folder.h"
#include "paint/hsl_color.h"
#include "paint/theme_colors.h"

#include <QDir>
#include <QGuiApplication>
#include <QFontDatabase>
#include <QPainter>
#include <QScreen>
#include <QSet>

#include <array>

namespace zemarill {
namespace {

// A block category's colour in the ordinary look and in the neon look.
struct CategoryColors {
    QStringView category;
    QRgb normal;
    QRgb neon;
};

// Searched in order by categoryColor with an exact, case-sensitive match on the category name.
constexpr std::array categoryTable{
    CategoryColors{u"salida", 0xFFFFD43B, 0xFFF4FF3C},
    CategoryColors{u"entrada", 0xFF8B5FBF, 0xFF00E5FF},
    CategoryColors{u"variables", 0xFF306998, 0xFFFF2BD6},
    CategoryColors{u"control", 0xFFFF8C42, 0xFFFF8A1E},
    CategoryColors{u"comentario", 0xFF9E9E9E, 0xFF39FF88},
    CategoryColors{u"reportero", 0xFF17A398, 0xFF1EFFC8},
    CategoryColors{u"operador", 0xFFE0529C, 0xFFFF6FC5},
    CategoryColors{u"booleano", 0xFF5B5FEF, 0xFF7B7FFF},
    CategoryColors{u"referencia", 0xFF8E1B3D, 0xFFCCFF33},
    CategoryColors{u"tortuga", 0xFF7CB342, 0xFFAEEA00},
    CategoryColors{u"sonido", 0xFFE85D3D, 0xFFFF6B4A},
};
// The colours of any category the table does not name.
constexpr QRgb otherCategory = 0xFF8D8D8D;
constexpr QRgb otherCategoryNeon = 0xFFB0B0C0;

using themeColor::screenBackground;

QString displayName()
{
    return displayFamily.toString();
}

TextStyle style(const QString &family, double size, int weight, const QColor &color, double spacing = 0)
{
    return TextStyle{family, size, weight, color, spacing};
}

// An invalid colour, such as an unset ButtonTheme background, becomes "transparent"; any other
// colour is written as #AARRGGBB.
QString css(const QColor &color)
{
    return color.isValid() ? color.name(QColor::HexArgb) : QStringLiteral("transparent");
}

// Builds the normal, pressed and disabled rules for one role. Each chained arg fills the lowest
// marker still left, so the calls must follow the order %1 to %12; the first call replaces every
// %1 in the string.
QString buttonRules(const QString &role, const ButtonTheme &button, const ColorScheme &colors)
{
    // A zero or negative border width writes "none" rather than a zero-pixel border.
    const QString border = button.borderWidth > 0
        ? QStringLiteral("%1px solid %2").arg(button.borderWidth).arg(css(button.borderColor))
        : QStringLiteral("none");
    QColor disabledBackground = colors.onSurface;
    // A button with a fill greys out to onSurface at 12% when disabled; a button without one, such
    // as the outlined button, stays transparent.
    disabledBackground.setAlphaF(button.background.isValid() ? 0.12f : 0.0f);
    QColor disabledForeground = colors.onSurface;
    disabledForeground.setAlphaF(0.38f);
    return QStringLiteral(
               "QPushButton[themeRole=\"%1\"] { background: %2; color: %3; border: %4;"
               " border-radius: %5px; padding: %6px %7px %8px %9px; }\n"
               "QPushButton[themeRole=\"%1\"]:pressed { background: %10; }\n"
               "QPushButton[themeRole=\"%1\"]:disabled { background: %11; color: %12; }\n")
        .arg(role, css(button.background), css(button.foreground), border)
        .arg(button.radius)
        .arg(button.padding.top())
        .arg(button.padding.right())
        .arg(button.padding.bottom())
        .arg(button.padding.left())
        .arg(button.background.isValid() ? css(darkenColor(button.background, 0.06))
                                         : css(QColor(0, 0, 0, 16)),
             css(disabledBackground), css(disabledForeground));
}

// Logical pixels per point of the screen (96 dpi where there is none yet, as QImage uses).
double pointsPerPixel()
{
    // The cast fails under a bare QCoreApplication, where no screen may be asked for, and 96 dpi
    // is used instead.
    const QScreen *screen = qobject_cast<QGuiApplication *>(QCoreApplication::instance())
        ? QGuiApplication::primaryScreen()
        : nullptr;
    const double dpi = screen ? screen->logicalDotsPerInchY() : 96.0;
    // Returns 72/dpi: at 96 dpi one logical pixel is 0.75 points. A zero dpi also falls back to
    // 96.
    return 72.0 / (dpi > 0 ? dpi : 96.0);
}

} // namespace

QFont fontWithPixelSize(const QString &family, double pixelSize, int weight)
{
    QFont font(family);
    // Going through points keeps fractional pixel sizes, which QFont::setPixelSize's int would
    // round. Example: 14 px at 96 dpi becomes 10.5 pt.
    font.setPointSizeF(pixelSize * pointsPerPixel());
    // The weights used here (400, 500, 600, 700) are the numeric values of Qt 6's QFont::Weight.
    font.setWeight(static_cast<QFont::Weight>(weight));
    // The monospaced font would join "==", "!=", "<=", ">=" and "->" into one wide sign, and "="
    // against "==" is a lesson: code is drawn one glyph per character.
    if (family == monoFamily)
        font.setStyleStrategy(QFont::PreferNoShaping);
    return font;
}

QFont TextStyle::font() const
{
    QFont result = fontWithPixelSize(family, pixelSize, weight);
    // Set even when 0: an unset spacing is taken from the application's font when drawn.
    result.setLetterSpacing(QFont::AbsoluteSpacing, letterSpacing);
    return result;
}

TextStyle TextStyle::withColor(const QColor &newColor) const
{
    // Each with... method changes one field on a copy and leaves the original style untouched.
    TextStyle copy = *this;
    copy.color = newColor;
    return copy;
}

TextStyle TextStyle::withPixelSize(double newSize) const
{
    TextStyle copy = *this;
    copy.pixelSize = newSize;
    return copy;
}

TextStyle TextStyle::withWeight(int newWeight) const
{
    TextStyle copy = *this;
    copy.weight = newWeight;
    return copy;
}

// Every text style uses the display family and the scheme's onSurface ink, with the sizes and
// letter spacing listed below; the top bar's title alone is bold and in barInk.
AppTheme buildTheme()
{
    const QString family = displayName();
    AppTheme theme;
    theme.colors = ColorScheme{
        .seed = QColor::fromRgba(themeColor::brandBlue),
        .primary = QColor::fromRgba(themeColor::brandBlue),
        .onPrimary = Qt::white,
        .secondary = QColor::fromRgba(themeColor::brandGold),
        .onSecondary = QColor::fromRgba(0xFF3C2E00),
        .tertiary = QColor::fromRgba(themeColor::brandBlueLight),
        .error = QColor::fromRgba(themeColor::dangerRed),
        .onError = Qt::white,
        .surface = QColor::fromRgba(screenBackground),
        .onSurface = QColor::fromRgba(themeColor::ink),
        .outline = QColor::fromRgba(0xFF73777F),
    };
    theme.background = QColor::fromRgba(screenBackground);

    const QColor ink = theme.colors.onSurface;
    theme.text = TextTheme{
        .displayLarge = style(family, 57, 400, ink, -0.25),
        .displayMedium = style(family, 45, 400, ink),
        .displaySmall = style(family, 36, 400, ink),
        .headlineLarge = style(family, 32, 400, ink),
        .headlineMedium = style(family, 28, 400, ink),
        .headlineSmall = style(family, 24, 400, ink),
        .titleLarge = style(family, 22, 400, ink),
        .titleMedium = style(family, 16, 500, ink, 0.15),
        .titleSmall = style(family, 14, 500, ink, 0.1),
        .bodyLarge = style(family, 16, 400, ink, 0.5),
        .bodyMedium = style(family, 14, 400, ink, 0.25),
        .bodySmall = style(family, 12, 400, ink, 0.4),
        .labelLarge = style(family, 14, 500, ink, 0.1),
        .labelMedium = style(family, 12, 500, ink, 0.5),
        .labelSmall = style(family, 11, 500, ink, 0.5),
    };

    theme.topBar = TopBarTheme{
        .background = QColor::fromRgba(screenBackground),
        .foreground = QColor::fromRgba(themeColor::barInk),
        .elevation = 0,
        .centerTitle = false,
        .title = style(family, 24, 700, QColor::fromRgba(themeColor::barInk)),
    };
    // QMargins takes left, top, right, bottom, so buttons get 20 pixels at the sides and 14 above
    // and below.
    const QMargins buttonPadding(20, 14, 20, 14);
    theme.filledButton = ButtonTheme{
        .background = QColor::fromRgba(themeColor::brandBlue),
        .foreground = Qt::white,
        .padding = buttonPadding,
        .label = style(family, 16, 700, Qt::white, 0.5),
        .radius = 16,
        .borderWidth = 0,
        .borderColor = {},
    };
    // Its background is left invalid, so css writes it as transparent and buttonRules gives it no
    // disabled fill.
    theme.outlinedButton = ButtonTheme{
        .background = {},
        .foreground = QColor::fromRgba(themeColor::textCaption),
        .padding = buttonPadding,
        .label = style(family, 16, 700, QColor::fromRgba(themeColor::textCaption)),
        .radius = 16,
        .borderWidth = 2,
        .borderColor = QColor::fromRgba(themeColor::line),
    };
    theme.card = CardTheme{.color = Qt::white, .elevation = 0, .radius = 20};
    return theme;
}

QPalette AppTheme::palette() const
{
    // The single-group setColor calls below set the colour in all colour groups.
    QPalette result;
    result.setColor(QPalette::Window, background);
    result.setColor(QPalette::WindowText, colors.onSurface);
    result.setColor(QPalette::Base, Qt::white);
    result.setColor(QPalette::AlternateBase, background);
    result.setColor(QPalette::Text, colors.onSurface);
    result.setColor(QPalette::PlaceholderText, QColor::fromRgba(themeColor::textCaption));
    result.setColor(QPalette::Button, Qt::white);
    result.setColor(QPalette::ButtonText, colors.onSurface);
    result.setColor(QPalette::BrightText, colors.error);
    result.setColor(QPalette::Highlight, colors.primary);
    result.setColor(QPalette::HighlightedText, colors.onPrimary);
    result.setColor(QPalette::Link, colors.tertiary);
    result.setColor(QPalette::LinkVisited, colors.primary);
    result.setColor(QPalette::ToolTipBase, QColor::fromRgba(themeColor::barInk));
    result.setColor(QPalette::ToolTipText, Qt::white);
    QColor muted = colors.onSurface;
    muted.setAlphaF(0.38f);
    // Runs after the roles are set, so only the Disabled group's text roles are overwritten, with
    // onSurface at 38% opacity.
    for (const auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
        result.setColor(QPalette::Disabled, role, muted);
    return result;
}

QString AppTheme::styleSheet() const
{
    // Its arg chain follows the same rule as buttonRules: each call fills the lowest remaining
    // marker, %1 to %5 in order.
    return buttonRules(themeRoleName(ThemeRole::filledButton), filledButton, colors)
        + buttonRules(themeRoleName(ThemeRole::outlinedButton), outlinedButton, colors)
        + QStringLiteral("QFrame[themeRole=\"card\"] { background: %1; border: none; border-radius: %2px; }\n"
                         "QWidget[themeRole=\"topBar\"] { background: %3; color: %4; }\n"
                         "QLabel[themeRole=\"topBarTitle\"] { color: %5; background: transparent; }\n")
              .arg(css(card.color))
              .arg(card.radius)
              .arg(css(topBar.background), css(topBar.foreground), css(topBar.title.color));
}

QString themeRoleName(ThemeRole role)
{
    // Every enumerator is handled; the empty string is returned only for a value outside the enum.
    switch (role) {
    case ThemeRole::filledButton: return QStringLiteral("filledButton");
    case ThemeRole::outlinedButton: return QStringLiteral("outlinedButton");
    case ThemeRole::card: return QStringLiteral("card");
    case ThemeRole::topBar: return QStringLiteral("topBar");
    case ThemeRole::topBarTitle: return QStringLiteral("topBarTitle");
    }
    return {};
}

void loadApplicationFonts()
{
    // Each family the code names is substituted by the loaded families it stands for, then by
    // the colour emoji, so that "Baloo2" resolves however the files name themselves. A folder
    // may be loaded again (tests point the data folder elsewhere); a file is added only once.
    static QSet<QString> loadedFiles;
    // These lists keep their contents across calls, so families found in an earlier folder stay
    // substituted after a later call.
    static QStringList display, mono;
    const QDir folder(dataPath(QStringLiteral("assets/fonts")));
    const QStringList files = folder.entryList({QStringLiteral("*.ttf"), QStringLiteral("*.otf")}, QDir::Files);
    for (const QString &file : files) {
        const QString path = folder.absoluteFilePath(file);
        if (loadedFiles.contains(path))
            continue;
        // The path is recorded before the load is attempted, so a file that failed once is not
        // retried.
        loadedFiles.insert(path);
        const int id = QFontDatabase::addApplicationFont(path);
        if (id < 0)
            continue;
        // A file whose name starts with "JetBrainsMono" feeds the monospaced family; every other
        // file feeds the display family.
        QStringList &target = file.startsWith(monoFamily) ? mono : display;
        for (const QString &family : QFontDatabase::applicationFontFamilies(id)) {
            if (!target.contains(family))
                target.append(family);
        }
    }
    const QString emoji = QStringLiteral("Noto Color Emoji");
    // Removing first means the substitutes are rebuilt from the full lists on each call instead of
    // being appended again.
    QFont::removeSubstitutions(displayName());
    QFont::insertSubstitutions(displayName(), QStringList(display) << emoji);
    QFont::removeSubstitutions(monoFamily.toString());
    // After the loaded families come a system "JetBrains Mono" and then the colour emoji font,
    // tried in that order.
    QFont::insertSubstitutions(monoFamily.toString(), QStringList(mono) << QStringLiteral("JetBrains Mono") << emoji);
}

QColor categoryColor(QStringView category, bool neon)
{
    for (const CategoryColors &entry : categoryTable) {
        if (entry.category == category)
            return QColor::fromRgba(neon ? entry.neon : entry.normal);
    }
    return QColor::fromRgba(neon ? otherCategoryNeon : otherCategory);
}

QColor categoryColorDark(QStringView category)
{
    return darkenColor(categoryColor(category));
}

QColor categoryTextColor(QStringView category)
{
    // Only "salida", whose block is yellow, gets dark text; every other category, known or not,
    // gets white.
    return category == u"salida" ? QColor::fromRgba(0xFF3C2E00) : QColor(Qt::white);
}

QColor darkenColor(const QColor &color, double amount)
{
    const HslColor hsl = HslColor::fromColor(color);
    // Lowers the HSL lightness and keeps hue, saturation and the original alpha.
    QColor result = hsl.withLightness(hsl.lightness - amount).toColor();
    result.setAlpha(color.alpha());
    return result;
}

QPen roundPen(const QColor &color, double width)
{
    QPen pen(color, width);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

QColor withOpacity(QColor color, double opacity)
{
    // The opacity runs from 0 to 1 and replaces any alpha the colour had.
    color.setAlphaF(float(opacity));
    return color;
}

TextStyle blockTextStyle(QStringView category)
{
    // Block labels use the monospaced family at 12 px, weight 600, in the category's text colour.
    return style(monoFamily.toString(), 12, 600, categoryTextColor(category));
}

const TextStyle &monoStyle()
{
    // Built on the first call and shared afterwards; the pixel size is turned into points only
    // when font() is called.
    static const TextStyle mono = style(monoFamily.toString(), 14, 500, QColor::fromRgba(themeColor::codeInk));
    return mono;
}

QList<TextShadow> pixelTextOutline(double width)
{
    QList<TextShadow> shadows;
    shadows.reserve(8);
    // The 3×3 grid of offsets minus its centre gives eight shadows; with the default width of 2,
    // each is shifted by ±2 or 0 on each axis.
    for (int dx = -1; dx <= 1; ++dx) {
        for (int dy = -1; dy <= 1; ++dy) {
            if (dx != 0 || dy != 0)
                shadows.append(TextShadow{QPointF(dx * width, dy * width), Qt::black, 0});
        }
    }
    return shadows;
}

void drawShadowedText(QPainter &painter, const QRectF &rect, int flags, const QString &text,
                      const TextStyle &style, const QList<TextShadow> &shadows)
{
    // save and restore keep the font and pen changes from leaking into the caller's painter.
    painter.save();
    painter.setFont(style.font());
    // Shadows are drawn first so that the text lands on top of them; each one is the same text
    // shifted by its offset.
    for (const TextShadow &shadow : shadows) {
        painter.setPen(shadow.color);
        painter.drawText(rect.translated(shadow.offset), flags, text);
    }
    painter.setPen(style.color);
    painter.drawText(rect, flags, text);
    painter.restore();
}

} // namespace zemarill
