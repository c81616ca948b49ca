/*
 * Checks the theme helpers against fixed values. It covers category colours and their dark and
 * text variants, darkenColor's clamping, an exact HSL round trip, the pixel-text outline's offsets
 * and its effect on inked pixels, and the block and mono text styles. It also covers fractional
 * font sizes, font loading with and without the build's fonts, the built theme's values and the
 * style sheet drawn on real widgets. Most tests are data-driven: each row gives an input and the
 * packed ARGB value expected. The font test changes the shared data folder and sets it back to
 * empty at the end. The style-sheet test clears the application's style sheet when done.
 */
#include "engine/data_folder.h"
#include "theme.h"
#include "widgets/hsl_color.h"

#include <QApplication>
#include <QDir>
#include <QFontInfo>
#include <QFrame>
#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

using namespace zemarill;

namespace {

// Compares colours as packed ARGB numbers. QColor's own equality also compares the colour spec.
QRgb rgba(const QColor &color)
{
    return color.rgba();
}

} // namespace

class TestTheme : public QObject {
    Q_OBJECT
private slots:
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
        // The lookup matches exactly. A capital letter, a trailing space or an empty name all fall
        // back to general's pair of colours.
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
        // The dark colour of each category is its normal colour darkened by darkenColor's default
        // amount.
        QCOMPARE(rgba(categoryColorDark(category)), rgba(zemarill::darkenColor(QColor::fromRgba(normal))));
        // Only salida gets the dark text colour. Every other category, including the fallbacks,
        // gets white.
        QCOMPARE(rgba(categoryTextColor(category)), category == u"salida" ? 0xFF3C2E00u : 0xFFFFFFFFu);
    }

    void darkening_data()
    {
        QTest::addColumn<uint>("color");
        QTest::addColumn<double>("amount");
        QTest::addColumn<uint>("expected");
        QTest::newRow("blue") << 0xFF306998u << 0.18 << 0xFF1A3952u;
        QTest::newRow("yellow") << 0xFFFFD43Bu << 0.18 << 0xFFDEAD00u;
        QTest::newRow("black stays black") << 0xFF000000u << 0.18 << 0xFF000000u;
        // White at 0.18 becomes 0xD1 = 209 per channel, which is about 82 % of 255.
        QTest::newRow("white") << 0xFFFFFFFFu << 0.18 << 0xFFD1D1D1u;
        // The 0x80 alpha passes through while the colour channels darken.
        QTest::newRow("alpha kept") << 0x80306998u << 0.18 << 0x801A3952u;
        // Amounts past the range are clamped: 1.0 gives black, and −1.0 gives white.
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
        // The default width is 2. The other rows pass their width explicitly.
        const QList<TextShadow> shadows = width == 2.0 ? pixelTextOutline() : pixelTextOutline(width);
        // The eight neighbours in a fixed order. Each shadow's offset is its unit direction times
        // the width.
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
        // Draws "Hi" with the given shadows and returns the box around every inked pixel, together
        // with whether any pixel is opaque black.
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
        // A 2-px outline adds black ink and widens the inked box by exactly 2 on every side.
        QCOMPARE(outlined, plain.adjusted(-2, -2, 2, 2));
    }

    void textStyles()
    {
        const TextStyle block = blockTextStyle(u"salida");
        QCOMPARE(block.family, QStringLiteral("JetBrainsMono"));
        QCOMPARE(block.pixelSize, 12.0);
        QCOMPARE(block.weight, 600);
        QCOMPARE(rgba(block.color), 0xFF3C2E00u);
        QCOMPARE(rgba(blockTextStyle(u"control").color), 0xFFFFFFFFu);

        const TextStyle &mono = monoStyle();
        // monoStyle returns the same object on each call.
        QCOMPARE(&mono, &monoStyle());
        QCOMPARE(mono.family, QStringLiteral("JetBrainsMono"));
        QCOMPARE(mono.pixelSize, 14.0);
        QCOMPARE(mono.weight, 500);
        QCOMPARE(rgba(mono.color), 0xFF1B1B1Bu);
    }

    void fractionalSizesAreKept()
    {
        // The tile's label is 0.34 × 72 px; a rounded size would show as a jump between tiles.
        const QFont font = fontWithPixelSize(QStringLiteral("Baloo2"), 24.48, 700);
        const double dpi = QGuiApplication::primaryScreen()->logicalDotsPerInchY();
        // Turns the point size back into pixels at the screen's logical DPI. QCOMPARE on doubles
        // allows for rounding, so the 24.48 must survive the conversion.
        QCOMPARE(font.pointSizeF() * dpi / 72.0, 24.48);
        QCOMPARE(font.weight(), QFont::Bold);
        const QFont label = buildTheme().filledButton.label.font();
        QCOMPARE(label.letterSpacing(), 0.5);
        // The filled button's label keeps an absolute letter spacing of 0.5.
        QCOMPARE(label.letterSpacingType(), QFont::AbsoluteSpacing);
    }

    void missingFontsFallBackThenLoadedFontsResolve()
    {
        const QTemporaryDir empty;
        // With an empty data folder no font files are found, yet a Baloo2 request still resolves
        // to some family.
        setDataFolder(empty.path());
        loadApplicationFonts();
        QVERIFY(!QFontInfo(QFont(QStringLiteral("Baloo2"))).family().isEmpty());

        // The build's data folder, beside the test programs' folder.
        const QString built = QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("../data"));
        if (!QFile::exists(built + QStringLiteral("/assets/fonts/Baloo2_700Bold.ttf")))
            QSKIP("the build has no fonts in its data folder");
        setDataFolder(built);
        loadApplicationFonts();
        loadApplicationFonts(); // a second call adds nothing and breaks nothing
        // Once the fonts are loaded, both requested families resolve to the families the files
        // declare.
        QCOMPARE(QFontInfo(QFont(QStringLiteral("Baloo2"))).family(), QStringLiteral("Baloo 2"));
        QCOMPARE(QFontInfo(QFont(QStringLiteral("JetBrainsMono"))).family(), QStringLiteral("JetBrains Mono"));
        // Sets the data folder back to empty, so no later test sees the build's folder.
        setDataFolder({});
    }

    void themeValues()
    {
        const AppTheme theme = buildTheme();
        QCOMPARE(rgba(theme.colors.seed), 0xFF306998u);
        QCOMPARE(rgba(theme.colors.primary), 0xFF306998u);
        QCOMPARE(rgba(theme.colors.secondary), 0xFFE8B900u);
        QCOMPARE(rgba(theme.colors.tertiary), 0xFF4B8BBEu);
        QCOMPARE(rgba(theme.colors.error), 0xFFFF4B4Bu);
        QCOMPARE(rgba(theme.background), 0xFFF5F7FAu);
        QCOMPARE(theme.text.bodyMedium.family, QStringLiteral("Baloo2"));
        QCOMPARE(theme.text.displayLarge.family, QStringLiteral("Baloo2"));
        QCOMPARE(rgba(theme.topBar.background), 0xFFF5F7FAu);
        QCOMPARE(rgba(theme.topBar.foreground), 0xFF2B2B2Bu);
        QVERIFY(!theme.topBar.centerTitle);
        QCOMPARE(theme.topBar.title.pixelSize, 24.0);
        QCOMPARE(theme.topBar.title.weight, 700);
        QCOMPARE(theme.filledButton.padding, QMargins(20, 14, 20, 14));
        QCOMPARE(theme.outlinedButton.padding, QMargins(20, 14, 20, 14));
        QCOMPARE(theme.outlinedButton.borderWidth, 2);
        QCOMPARE(rgba(theme.outlinedButton.borderColor), 0xFFE0E0E0u);
        QCOMPARE(theme.card.radius, 20.0);
        QCOMPARE(rgba(theme.card.color), 0xFFFFFFFFu);
    }

    // Applies the built theme's style sheet and reads grabbed pixels: row 3 of the filled button,
    // the outlined button's top row, and the card's centre and rounded corner. The style sheet is
    // cleared at the end.
    void styleSheetDrawsTheRoles()
    {
        auto *application = qobject_cast<QApplication *>(QCoreApplication::instance());
        applyTheme(*application, buildTheme());

        QPushButton filled(QStringLiteral("Seguir"));
        setThemeRole(filled, ThemeRole::filledButton);
        QPushButton outlined(QStringLiteral("Salir"));
        setThemeRole(outlined, ThemeRole::outlinedButton);
        QWidget screen;
        screen.resize(120, 80);
        QFrame card(&screen);
        setThemeRole(card, ThemeRole::card);
        card.resize(120, 80);
        for (QWidget *widget : {static_cast<QWidget *>(&filled), static_cast<QWidget *>(&outlined)})
            widget->resize(widget->sizeHint());

        const QImage filledImage = filled.grab().toImage();
        QCOMPARE(filledImage.pixel(filledImage.width() / 2, 3), 0xFF306998u);
        QCOMPARE(filled.font().weight(), QFont::Bold);
        // Padding 14 above and below the label, 20 beside it.
        QVERIFY(filled.sizeHint().height() >= 28 + QFontMetrics(filled.font()).height());
        const QImage outlinedImage = outlined.grab().toImage();
        QCOMPARE(outlinedImage.pixel(outlinedImage.width() / 2, 0), 0xFFE0E0E0u);
        const QImage cardImage = screen.grab().toImage();
        QCOMPARE(cardImage.pixel(60, 40), 0xFFFFFFFFu);
        QCOMPARE(cardImage.pixel(0, 0), 0xFFF5F7FAu); // the corner is rounded away
        application->setStyleSheet({});
    }
};

QTEST_MAIN(TestTheme)
#include "test_theme.moc"
