/*
 * Tests the theme's colour helpers and its fonts: category colours in the normal and neon
 * palettes, darkening, style-sheet colour strings, the two zone looks, HSL round trips and outline
 * shadows around drawn text. The font tests check fractional pixel sizes, letter spacing, and that
 * operator pairs are not joined into one glyph. They need a ServiceContext whose data folder holds
 * the bundled font files, load those with loadApplicationFonts, and skip when the build's folder
 * lacks them. shaped() lays out a single line and gathers its glyph indexes and natural width, so
 * that a pair can be compared with its two halves.
 */
#include "paint/theme.h"
#include "paint/hsl_color.h"
#include "paint/theme_colors.h"
#include "services/service_context.h"

#include <QGuiApplication>
#include <QFontInfo>
#include <QGlyphRun>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>
#include <QTextLayout>

#include <optional>

using namespace zemarill;

namespace {

// Colours are compared as packed ARGB words, so a difference in any channel, alpha included, fails
// the comparison.
QRgb rgba(const QColor &color)
{
    return color.rgba();
}

// The glyphs that the text is drawn with, and how wide it is drawn.
struct Shaped {
    QList<quint32> glyphs;
    double width = 0;
};

// The glyph runs are joined in layout order, so two results can be compared glyph for glyph.
Shaped shaped(const QString &text, const QFont &font)
{
    QTextLayout layout(text, font);
    // QTextLayout must go through beginLayout, createLine and endLayout before its glyph runs and
    // line width are available.
    layout.beginLayout();
    const QTextLine line = layout.createLine();
    layout.endLayout();
    Shaped result{{}, line.naturalTextWidth()};
    for (const QGlyphRun &run : layout.glyphRuns())
        result.glyphs += run.glyphIndexes();
    return result;
}

} // namespace

class TestTheme : public QObject {
    Q_OBJECT
private slots:
    // Matching is exact: a capital letter, a trailing space or the empty string falls back to the
    // general greys, 0xFF8D8D8D and 0xFFB0B0C0.
    void categoryColors_data()
    {
        QTest::addColumn<QString>("category");
        QTest::addColumn<uint>("normal");
        QTest::addColumn<uint>("neon");
        QTest::newRow("salida") << "salida" << 0xFFFFD43Bu << 0xFFF4FF3Cu;
        QTest::newRow("entrada") << "entrada" << 0xFF8B5FBFu << 0xFF00E5FFu;
        QTest::newRow("variables") << "variables" << 0xFF306998u << 0xFFFF2BD6u;
        QTest::newRow("control") << "control" << 0xFFFF8C42u << 0xFFFF8A1Eu;
        QTest::newRow("comentario") << "comentario" << 0xFF9E9E9Eu << 0xFF39FF88u;
        QTest::newRow("reportero") << "reportero" << 0xFF17A398u << 0xFF1EFFC8u;
        QTest::newRow("operador") << "operador" << 0xFFE0529Cu << 0xFFFF6FC5u;
        QTest::newRow("booleano") << "booleano" << 0xFF5B5FEFu << 0xFF7B7FFFu;
        QTest::newRow("referencia") << "referencia" << 0xFF8E1B3Du << 0xFFCCFF33u;
        QTest::newRow("tortuga") << "tortuga" << 0xFF7CB342u << 0xFFAEEA00u;
        QTest::newRow("sonido") << "sonido" << 0xFFE85D3Du << 0xFFFF6B4Au;
        QTest::newRow("general") << "general" << 0xFF8D8D8Du << 0xFFB0B0C0u;
        QTest::newRow("capital letter") << "Salida" << 0xFF8D8D8Du << 0xFFB0B0C0u;
        QTest::newRow("trailing space") << "salida " << 0xFF8D8D8Du << 0xFFB0B0C0u;
        QTest::newRow("empty") << "" << 0xFF8D8D8Du << 0xFFB0B0C0u;
    }

    void categoryColors()
    {
        QFETCH(QString, category);
        QFETCH(uint, normal);
        QFETCH(uint, neon);
        QCOMPARE(rgba(categoryColor(category)), normal);
        QCOMPARE(rgba(categoryColor(category, true)), neon);
        // The dark shade of a category is darkenColor at its default amount applied to the normal
        // colour.
        QCOMPARE(rgba(categoryColorDark(category)), rgba(zemarill::darkenColor(QColor::fromRgba(normal))));
        // Only salida, the yellow one, has dark brown text; every other name, the fallback
        // included, has white.
        QCOMPARE(rgba(categoryTextColor(category)), category == u"salida" ? 0xFF3C2E00u : 0xFFFFFFFFu);
    }

    void darkening_data()
    {
        QTest::addColumn<uint>("color");
        QTest::addColumn<double>("amount");
        QTest::addColumn<uint>("expected");
        // The expected values lower HSL lightness by the amount, clamped to 0..1. White, at
        // lightness 1, becomes 0.82, 0xD1 in each channel. An amount of -1 raises any colour to
        // white. Alpha passes through unchanged.
        QTest::newRow("blue") << 0xFF306998u << 0.18 << 0xFF1A3952u;
        QTest::newRow("yellow") << 0xFFFFD43Bu << 0.18 << 0xFFDEAD00u;
        QTest::newRow("black stays black") << 0xFF000000u << 0.18 << 0xFF000000u;
        QTest::newRow("white") << 0xFFFFFFFFu << 0.18 << 0xFFD1D1D1u;
        QTest::newRow("alpha kept") << 0x80306998u << 0.18 << 0x801A3952u;
        QTest::newRow("clamped at black") << 0xFF306998u << 1.0 << 0xFF000000u;
        QTest::newRow("negative amount clamped at white") << 0xFF306998u << -1.0 << 0xFFFFFFFFu;
    }

    void darkening()
    {
        QFETCH(uint, color);
        QFETCH(double, amount);
        QFETCH(uint, expected);
        QCOMPARE(rgba(zemarill::darkenColor(QColor::fromRgba(color), amount)), expected);
    }

    void styleSheetColours_data()
    {
        QTest::addColumn<uint>("color");
        QTest::addColumn<QString>("expected");
        // An opaque colour is written with six digits and no alpha.
        QTest::newRow("opaque") << uint(themeColor::brandBlue) << QStringLiteral("#306998");
        // A style sheet reads eight digits as alpha first.
        QTest::newRow("translucent") << uint(themeColor::toastBackground) << QStringLiteral("#ee2b2b2b");
    }

    void styleSheetColours()
    {
        QFETCH(uint, color);
        QFETCH(QString, expected);
        QCOMPARE(cssColor(color), expected);
    }

    void secretZoneLooksNeonOnNight()
    {
        // true asks for the secret zone's look, false for the ordinary light one.
        const ZoneLook secret = zoneLook(true);
        const ZoneLook light = zoneLook(false);
        QCOMPARE(rgba(secret.accent), themeColor::secretCyan);
        QCOMPARE(rgba(secret.background), themeColor::secretNight);
        QCOMPARE(rgba(secret.card), themeColor::secretCard);
        QCOMPARE(rgba(light.accent), themeColor::brandBlue);
        QCOMPARE(rgba(light.background), themeColor::screenBackground);
        QCOMPARE(light.card, QColor(Qt::white));
    }

    // Each channel is sampled in steps of 15 from 0 to 255, 18 values each, 5,832 colours in all.
    // The first colour that changes is named in the failure.
    void hslRoundTripIsExact()
    {
        // Any drift here would shift every texture and lip by a step.
        for (int r = 0; r <= 255; r += 15) {
            for (int g = 0; g <= 255; g += 15) {
                for (int b = 0; b <= 255; b += 15) {
                    const QColor color(r, g, b);
                    if (HslColor::fromColor(color).toColor() != color)
                        QFAIL(qPrintable(color.name()));
                }
            }
        }
    }

    void pixelTextOutlineOffsets_data()
    {
        QTest::addColumn<double>("width");
        QTest::newRow("default") << 2.0;
        QTest::newRow("1") << 1.0;
        QTest::newRow("1.5") << 1.5;
    }

    void pixelTextOutlineOffsets()
    {
        QFETCH(double, width);
        // The 2.0 row calls the overload without an argument, which shows that the default width
        // is 2.
        const QList<TextShadow> shadows = width == 2.0 ? pixelTextOutline() : pixelTextOutline(width);
        // The eight neighbours go x first, then y, with the centre left out. Each shadow is one of
        // them scaled by the width, in black and with no blur.
        const QList<QPointF> unit{{-1, -1}, {-1, 0}, {-1, 1}, {0, -1}, {0, 1}, {1, -1}, {1, 0}, {1, 1}};
        QCOMPARE(shadows.size(), unit.size());
        for (qsizetype i = 0; i < unit.size(); ++i) {
            QCOMPARE(shadows[i].offset, unit[i] * width);
            QCOMPARE(shadows[i].color, QColor(Qt::black));
            QCOMPARE(shadows[i].blurRadius, 0.0);
        }
    }

    void shadowedTextGrowsByTheOutline()
    {
        const TextStyle title{QStringLiteral("Baloo2"), 30, 800, Qt::white};
        // Draws white "Hi" into a transparent image. It returns the box of every pixel with any
        // alpha and whether any pixel is opaque black, which only an outline can produce.
        const auto inked = [&](const QList<TextShadow> &shadows) {
            QImage image(120, 60, QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            QPainter painter(&image);
            drawShadowedText(painter, QRectF(0, 0, 120, 60), Qt::AlignCenter, QStringLiteral("Hi"), title, shadows);
            painter.end();
            QRect box;
            bool black = false;
            for (int y = 0; y < image.height(); ++y) {
                for (int x = 0; x < image.width(); ++x) {
                    if (qAlpha(image.pixel(x, y)) > 0)
                        box |= QRect(x, y, 1, 1);
                    black = black || image.pixel(x, y) == 0xFF000000u;
                }
            }
            return std::pair(box, black);
        };
        const auto [plain, plainBlack] = inked({});
        const auto [outlined, outlinedBlack] = inked(pixelTextOutline(2));
        QVERIFY(!plainBlack && outlinedBlack);
        // Offsets of 2 px in all eight directions widen the inked box by exactly 2 px on every
        // side.
        QCOMPARE(outlined, plain.adjusted(-2, -2, 2, 2));
    }

    void fractionalSizesAreKept()
    {
        // The tile's label is 0.34 × 72 px; a rounded size would show as a jump between tiles.
        const QFont font = fontWithPixelSize(QStringLiteral("Baloo2"), 24.48, 700);
        // A pixel size of 24.48 turns back into pixels as points × dpi / 72. Exact equality shows
        // the fraction was kept rather than rounded.
        const double dpi = QGuiApplication::primaryScreen()->logicalDotsPerInchY();
        QCOMPARE(font.pointSizeF() * dpi / 72.0, 24.48);
        // A weight of 700 maps to QFont::Bold.
        QCOMPARE(font.weight(), QFont::Bold);
        const QFont label = buildTheme().filledButton.label.font();
        QCOMPARE(label.letterSpacing(), 0.5);
        QCOMPARE(label.letterSpacingType(), QFont::AbsoluteSpacing);
    }

    void unspacedStylesKeepNoSpacingUnderASpacedApplicationFont()
    {
        // The application's font is the body style, 0.25 px apart; code and blocks are set tight.
        QFont application = buildTheme().text.bodyMedium.font();
        QCOMPARE(application.letterSpacing(), 0.25);
        // resolve fills in whatever the mono font leaves unset from the application font. A
        // spacing of 0 shows that monoStyle sets its spacing itself rather than taking 0.25 from
        // the application font.
        const QFont mono = monoStyle().font().resolve(application);
        QCOMPARE(mono.letterSpacing(), 0.0);
    }

    void operatorsAreDrawnOneGlyphPerCharacter_data()
    {
        QTest::addColumn<QString>("pair");
        QTest::addColumn<QFont>("font");
        // Each pair is shaped in three fonts: code text, block text for the operador category, and
        // bold code at 10.5 px.
        for (const char *pair : {"==", "!=", "<=", ">=", "->"}) {
            QTest::addRow("%s code", pair) << QString::fromLatin1(pair) << monoStyle().font();
            QTest::addRow("%s block text", pair) << QString::fromLatin1(pair) << blockTextStyle(u"operador").font();
            QTest::addRow("%s bold", pair) << QString::fromLatin1(pair)
                                           << monoStyle().withPixelSize(10.5).withWeight(700).font();
        }
    }

    void operatorsAreDrawnOneGlyphPerCharacter()
    {
        QFETCH(QString, pair);
        QFETCH(QFont, font);
        const QString built = QStringLiteral(BUILD_DATA_FOLDER);
        if (!QFile::exists(built + QStringLiteral("/assets/fonts/JetBrainsMono-Regular.ttf")))
            QSKIP("the build has no monospaced font in its data folder");
        // The context points the data folder at the build's folder before the fonts are loaded
        // from it.
        const ServiceContext services(ServiceSetup{.dataFolder = built});
        loadApplicationFonts();
        // The font joins these pairs into one sign unless told not to.
        const Shaped both = shaped(pair, font);
        const Shaped first = shaped(pair.left(1), font);
        const Shaped second = shaped(pair.right(1), font);
        // Equal glyph lists mean no ligature replaced the pair; equal widths mean no kerning moved
        // the halves.
        QCOMPARE(both.glyphs, first.glyphs + second.glyphs);
        QCOMPARE(both.width, first.width + second.width);
    }

    void missingFontsFallBackThenLoadedFontsResolve()
    {
        const QTemporaryDir empty;
        // The context sits in an optional so that it can be destroyed and another one built on a
        // different folder later.
        std::optional<ServiceContext> services(std::in_place, ServiceSetup{.dataFolder = empty.path()});
        loadApplicationFonts();
        // With an empty data folder nothing is loaded, yet the request still resolves to some
        // family rather than failing.
        QVERIFY(!QFontInfo(QFont(QStringLiteral("Baloo2"))).family().isEmpty());

        const QString built = QStringLiteral(BUILD_DATA_FOLDER);
        if (!QFile::exists(built + QStringLiteral("/assets/fonts/Baloo2_700Bold.ttf")))
            QSKIP("the build has no fonts in its data folder");
        // reset destroys the first context before the second one is built.
        services.reset();
        services.emplace(ServiceSetup{.dataFolder = built});
        loadApplicationFonts();
        loadApplicationFonts(); // a second call adds nothing and breaks nothing
        // After loading, a request for "Baloo2" resolves to the registered family "Baloo 2", so
        // the bundled file is what gets matched.
        QCOMPARE(QFontInfo(QFont(QStringLiteral("Baloo2"))).family(), QStringLiteral("Baloo 2"));
        QCOMPARE(QFontInfo(QFont(QStringLiteral("JetBrainsMono"))).family(), QStringLiteral("JetBrains Mono"));
    }
};

QTEST_MAIN(TestTheme)
#include "test_theme.moc"
