/*
 * Applies the built theme's style sheet to the application and checks, from grabbed pixels, that
 * the filled button, the outlined button and the card are drawn in their roles' colours and
 * paddings. The style sheet is cleared at the end so it reaches no later test.
 */
#include "ui/widgets/theme_widgets.h"

#include <QApplication>
#include <QFontMetrics>
#include <QFrame>
#include <QImage>
#include <QPushButton>
#include <QTest>

using namespace zemarill;

class TestThemeWidgets : public QObject {
    Q_OBJECT
private slots:
    void styleSheetDrawsTheRoles()
    {
        // QTEST_MAIN builds a QApplication, so the cast holds.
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
        // The card covers the whole screen widget. Its centre shows the card colour and its corner
        // the screen's background, because the corner is rounded.
        card.resize(120, 80);
        for (QWidget *widget : {static_cast<QWidget *>(&filled), static_cast<QWidget *>(&outlined)})
            widget->resize(widget->sizeHint());

        const QImage filledImage = filled.grab().toImage();
        // Row 3 of the filled button is drawn in the colour themeValues checks as the theme's
        // primary.
        QCOMPARE(filledImage.pixel(filledImage.width() / 2, 3), 0xFF306998u);
        QCOMPARE(filled.font().weight(), QFont::Bold);
        // Padding 14 above and below the label, 20 beside it.
        QVERIFY(filled.sizeHint().height() >= 28 + QFontMetrics(filled.font()).height());
        const QImage outlinedImage = outlined.grab().toImage();
        // The outlined button's top row is its border colour.
        QCOMPARE(outlinedImage.pixel(outlinedImage.width() / 2, 0), 0xFFE0E0E0u);
        const QImage cardImage = screen.grab().toImage();
        QCOMPARE(cardImage.pixel(60, 40), 0xFFFFFFFFu);
        QCOMPARE(cardImage.pixel(0, 0), 0xFFF5F7FAu); // the corner is rounded away
        // Clears the application-wide style sheet set by applyTheme.
        application->setStyleSheet({});
    }
};

QTEST_MAIN(TestThemeWidgets)
#include "test_theme_widgets.moc"
