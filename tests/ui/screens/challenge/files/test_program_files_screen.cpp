/*
 * Drives the free-mode challenge screen through its save, open, share, delete and import flows,
 * and checks what the file controls draw and what a guest sees on sharing. Each test builds a
 * Window, which owns the scripted dialog Services, a WindowRoot, and the ChallengeScreen pushed on
 * the root's page stack. Buttons are found by object name, either on the screen's palette or in
 * the root's top overlay. They are clicked with QTest, and results are read back from the message
 * bar, the stored programs, the document text and the icon shapes. QTRY_ macros poll because
 * dialogs and overlays appear asynchronously.
 */
#include "program_files_fixture.h"

#include "paint/line_icons.h"
#include "services/saved_programs.h"
#include "ui/kit/animations.h"
#include "ui/kit/message_bar.h"
#include "ui/kit/overlay.h"
#include "ui/kit/window_root.h"
#include "ui/screens/challenge/challenge_screen.h"
#include "ui/widgets/line_icon.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace zemarill;
using namespace program_files_test;

namespace {

// The free-mode screen in a window, over the scripted dialogs' services.
struct Window {
    // Declared before root, so it is constructed before the window and destroyed after it.
    Services services;
    WindowRoot root;
    // Non-owning; the root's page stack owns the screen once it is pushed.
    ChallengeScreen *screen;

    Window()
    {
        root.resize(1280, 720);
        // A plain Page goes underneath, so the challenge screen is pushed on top of an existing
        // page rather than as the first one.
        root.pages().push(std::make_unique<Page>());
        auto pushed = std::make_unique<ChallengeScreen>(freeMode());
        // The raw pointer is taken before the move, because the unique_ptr is empty afterwards.
        screen = pushed.get();
        root.pages().push(std::move(pushed));
        root.show();
        // Waits until the window is really exposed, so later mouse clicks reach widgets that are
        // on screen.
        QVERIFY(QTest::qWaitForWindowExposed(&root));
    }

    // Each line is a block template followed by its hole values after '|'. For example,
    // "print({0}) | 'uno'" later reads back from code() as print('uno').
    void load(const QStringList &lines) { screen->state().document().replaceAll(*zemarill::testing::program(lines)); }
    QString code() const { return screen->state().document().pythonText(); }

    template <class T = QPushButton>
    T *inOverlay(const char *name) const
    {
        // Returns null while no overlay is open, so callers can poll with QTRY_VERIFY until a
        // dialog appears.
        Overlay *top = root.topOverlay();
        return top ? top->findChild<T *>(QString::fromLatin1(name)) : nullptr;
    }
    template <class T = QPushButton>
    void click(const char *name) const
    {
        // Polls until the widget exists, then looks it up again, because QTRY_VERIFY does not hand
        // back the pointer it found.
        QTRY_VERIFY(inOverlay<T>(name));
        T *button = inOverlay<T>(name);
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    }
    // Palette buttons live on the screen itself, not in an overlay, so this searches the screen's
    // children.
    void press(const char *paletteButton) const
    {
        QTRY_VERIFY(screen->findChild<QToolButton *>(QString::fromLatin1(paletteButton)));
        QTest::mouseClick(screen->findChild<QToolButton *>(QString::fromLatin1(paletteButton)), Qt::LeftButton);
    }
    QStringList entries() const
    {
        QStringList names;
        // Dereferences the top overlay, so it may only be called while the program sheet is open.
        // Names come back in the order the sheet's entry buttons are found.
        for (const QPushButton *entry : root.topOverlay()->findChildren<QPushButton *>(QStringLiteral("savedProgramEntry")))
            names << entry->accessibleName();
        return names;
    }
};

// An icon's outline at a given size, whatever its colour.
QImage shape(const QPixmap &pixmap)
{
    // Alpha8 keeps only coverage and drops colour, so two icons compare equal when their outlines
    // match, whatever their tint.
    return pixmap.toImage().convertToFormat(QImage::Format_Alpha8);
}
QImage shape(LineIcon icon, QSize size)
{
    // Drawn in black only to get an outline; shape() throws the colour away.
    return shape(lineIcon(icon, Qt::black).pixmap(size));
}

} // namespace

class TestProgramFilesScreen : public QObject {
    Q_OBJECT
private slots:
    // Runs once before all tests, so overlays open and close without waiting on animated
    // transitions.
    void initTestCase() { Animations::setEnabled(false); }

    void savingGoesThroughTheNameDialogAndTheOverwriteQuestion()
    {
        Window window;
        window.load({"print({0}) | 'uno'"});
        window.press("saveButton");
        QTRY_VERIFY(window.inOverlay<QLineEdit>("programName"));
        QLineEdit *field = window.inOverlay<QLineEdit>("programName");
        QCOMPARE(field->placeholderText(), QStringLiteral("ej: mi espiral"));
        QTRY_VERIFY(field->hasFocus());
        // The surrounding spaces are typed on purpose; the message shows the name without them,
        // and Return submits the dialog just as the save button does.
        QTest::keyClicks(field, QStringLiteral(" mi espiral "));
        QTest::keyClick(field, Qt::Key_Return);
        QTRY_COMPARE(window.root.messages().text(), QStringLiteral("Guardado: mi espiral"));

        // A second save under the same name must raise the overwrite question. After "confirm",
        // only the new program text ('dos') is stored.
        window.load({"print({0}) | 'dos'"});
        window.press("saveButton");
        QTRY_VERIFY(window.inOverlay<QLineEdit>("programName"));
        QTest::keyClicks(window.inOverlay<QLineEdit>("programName"), QStringLiteral("mi espiral"));
        window.click("saveNameButton");
        QTRY_VERIFY(window.inOverlay<QLabel>("dialogText"));
        QCOMPARE(window.inOverlay<QLabel>("dialogText")->text(),
                 QStringLiteral("Ya tienes un programa guardado como \"mi espiral\" — se reemplazará."));
        window.click("confirmButton");
        QTRY_VERIFY(window.services.storedPrograms().contains(QStringLiteral("'dos'")));
        QVERIFY(!window.services.storedPrograms().contains(QStringLiteral("'uno'")));

        // "Cancelar" in the name dialog saves nothing.
        window.press("saveButton");
        window.click("cancelButton");
        QTRY_VERIFY(!window.root.topOverlay());
    }

    void theSheetOpensDeletesAndImports()
    {
        Window window;
        // Two saves, each finishing with the dialog closed. The short wait gives "dos" a later
        // save time than "uno".
        for (const char *name : {"uno", "dos"}) {
            window.load({QStringLiteral("print({0}) | '%1'").arg(QLatin1String(name))});
            window.press("saveButton");
            QTRY_VERIFY(window.inOverlay<QLineEdit>("programName"));
            QTest::keyClicks(window.inOverlay<QLineEdit>("programName"), QString::fromLatin1(name));
            window.click("saveNameButton");
            QTRY_VERIFY(!window.root.topOverlay());
            QTest::qWait(2); // a later time of saving
        }

        window.press("openButton");
        QTRY_VERIFY(window.inOverlay("importEntry"));
        // Entries are listed newest first, so "dos", saved later, comes before "uno".
        QCOMPARE(window.entries(), QStringList({"dos", "uno"}));
        // "Compartir" exports and leaves the sheet open.
        window.click<QToolButton>("shareSavedProgram");
        // The path comes from the scripted save dialog's folder plus the program name and
        // ".zemarill.json". The sheet stays open afterwards.
        QTRY_COMPARE(window.root.messages().text(), QStringLiteral("Guardado: /elegido/dos.zemarill.json"));
        QVERIFY(window.inOverlay("importEntry"));

        // An entry closes the sheet; the workspace is not empty, so the question comes.
        QTest::mouseClick(window.root.topOverlay()->findChildren<QPushButton *>(QStringLiteral("savedProgramEntry")).at(1),
                          Qt::LeftButton);
        QTRY_VERIFY(window.inOverlay("confirmButton"));
        QCOMPARE(window.inOverlay("confirmButton")->text(), QStringLiteral("Cargar"));
        window.click("confirmButton");
        // Index 1 of the listed entries is "uno", so confirming "Cargar" loads its text into the
        // document.
        QTRY_COMPARE(window.code(), QStringLiteral("print('uno')"));
        QTRY_COMPARE(window.root.messages().text(), QStringLiteral("Cargado: uno"));

        // "Borrar" at once, and the sheet closes.
        window.press("openButton");
        QTRY_VERIFY(window.inOverlay("importEntry"));
        // This clicks the first delete button found, which belongs to "dos", since only "uno" is
        // listed afterwards.
        window.click<QToolButton>("deleteSavedProgram");
        QTRY_VERIFY(!window.root.topOverlay());
        window.press("openButton");
        QTRY_VERIFY(window.inOverlay("importEntry"));
        QCOMPARE(window.entries(), QStringList{QStringLiteral("uno")});

        // The import entry goes on to the open dialog.
        window.services.open->paths = {window.services.file(QStringLiteral("p.json"), programFile("Regalo", {"pass"}))};
        // The scripted open dialog returns p.json, which holds a program named "Regalo". The name
        // dialog is then prefilled with that name, and the confirm step replaces the non-empty
        // workspace.
        window.click("importEntry");
        QTRY_VERIFY(window.inOverlay<QLineEdit>("programName"));
        QCOMPARE(window.inOverlay<QLineEdit>("programName")->text(), QStringLiteral("Regalo"));
        window.click("saveNameButton");
        window.click("confirmButton");
        QTRY_COMPARE(window.code(), QStringLiteral("pass"));
        QTRY_COMPARE(window.root.messages().text(), QStringLiteral("Importado: Regalo"));
    }

    // A saved program's share is not the community's two people, and the import entry shows an upload.
    void eachFileControlDrawsItsOwnIcon()
    {
        Window window;
        window.load({"print({0}) | 'uno'"});
        window.press("saveButton");
        QTRY_VERIFY(window.inOverlay<QLineEdit>("programName"));
        QTest::keyClicks(window.inOverlay<QLineEdit>("programName"), QStringLiteral("uno"));
        window.click("saveNameButton");
        QTRY_VERIFY(!window.root.topOverlay());
        window.press("openButton");
        QTRY_VERIFY(window.inOverlay("importEntry"));

        // Both icons are rendered at the same 20×20 size so their alpha images can be compared
        // pixel for pixel.
        const QSize size(20, 20);
        const QImage shared = shape(window.inOverlay<QToolButton>("shareSavedProgram")->icon().pixmap(size));
        QCOMPARE(shared, shape(LineIcon::share, size));
        QVERIFY(shared != shape(LineIcon::community, size));
        // The label's pixmap is compared against upload and open icons drawn at the label's own
        // pixmap size.
        const QPixmap upload = window.inOverlay<QLabel>("importIcon")->pixmap();
        QCOMPARE(shape(upload), shape(LineIcon::upload, upload.size()));
        QVERIFY(shape(upload) != shape(LineIcon::open, upload.size()));

        // The screen's own share button, unlike a saved program's, must show the community icon.
        const auto *community = window.screen->findChild<QToolButton *>(QStringLiteral("shareButton"));
        QCOMPARE(shape(community->icon().pixmap(size)), shape(LineIcon::community, size));
    }

    void theShareButtonAsksAGuestToSignIn()
    {
        Window window;
        window.load({"print({0}) | 'hola'"});
        // The share button is only waited on after a run has been clicked. With no signed-in user,
        // the click ends in the sign-in message.
        QTRY_VERIFY(window.screen->findChild<QPushButton *>(QStringLiteral("runButton"))->isEnabled());
        QTest::mouseClick(window.screen->findChild<QPushButton *>(QStringLiteral("runButton")), Qt::LeftButton);
        QTRY_VERIFY(window.screen->findChild<QToolButton *>(QStringLiteral("shareButton"))->isEnabled());
        QTest::mouseClick(window.screen->findChild<QToolButton *>(QStringLiteral("shareButton")), Qt::LeftButton);
        QTRY_COMPARE(window.root.messages().text(), QStringLiteral("Inicia sesión para compartir retos con la comunidad."));
    }
};

QTEST_MAIN(TestProgramFilesScreen)
#include "test_program_files_screen.moc"
