/*
 * Tests the value picker that opens when a hole of a placed block is tapped: its option, variable
 * and typing rows, its drop-down menu, and what each answer writes into the block and reports
 * through the editor's hooks. Each test builds a Screen, which puts a real window, page, document
 * and editor together. It taps a hole, drives the overlay that opens with clicks or keys, and then
 * settles until the overlay has closed and the posted answer has arrived. The editor's hooks write
 * into the Screen's log, which each tap clears, so every check sees only the trace left by the
 * answer under test.
 */
#include "engine/program/variable_reference.h"
#include "support/block_builders.h"
#include "editor/block_editor.h"
#include "ui/kit/animations.h"
#include "ui/kit/overlay.h"
#include "ui/kit/page_stack.h"
#include "ui/kit/window_root.h"
#include "ui/screens/challenge/holes/hole_editing.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

using namespace zemarill;
using namespace zemarill::testing;

namespace {

// A shown page over a program of  edad = 3  print(hola)  and a drop-down block, with the edits' trace.
struct Screen {
    // A real shown window, so that focus, widget sizes and overlays behave as they do on screen.
    WindowRoot root;
    Page *page = nullptr;
    WorkspaceDocument document;
    std::vector<QString> log;
    // Each hook appends to log: a sound as "sfx", a reset as "reset", and a tutorial event under
    // its own name.
    BlockEditor editor{document, EditorHooks{
                                     [this](EditSound) { log.push_back(QStringLiteral("sfx")); },
                                     [this] { log.push_back(QStringLiteral("reset")); },
                                     [this](const QString &event) { log.push_back(event); },
                                 }};
    // The assignment  edad = 3  gives the program its one variable, edad.
    QStringList inserted;
    const PlacedBlockPtr assign =
        block(statement(QStringLiteral("{0} = {1}"), 2, QStringLiteral("variables")), {QStringLiteral("edad"), QStringLiteral("3")});
    // Its slot offers the options True and edad, so the variable edad is also one of the options.
    const PlacedBlockPtr say = PlacedBlock::create(std::make_shared<const BlockDef>(BlockDef{
        .templateText = QStringLiteral("print({0})"),
        .slotDefs = {std::make_shared<const SlotDef>(SlotDef{{QStringLiteral("True"), QStringLiteral("edad")}})}}));
    // The only block opened as a drop-down, with the two quoted colour strings as its choices.
    const PlacedBlockPtr menu = PlacedBlock::create(std::make_shared<const BlockDef>(BlockDef{
        .templateText = QStringLiteral("t.color({0})"), .slotDefs = {dropdownSlot({QStringLiteral("\"red\""), QStringLiteral("\"blue\"")})}}));

    // The page is pushed and the window activated before any tap, because the picker opens its
    // overlay on this page and looks for focus in this window.
    Screen()
    {
        root.resize(900, 700);
        auto shown = std::make_unique<Page>();
        page = shown.get();
        root.pages().push(std::move(shown));
        root.show();
        QApplication::setActiveWindow(&root);
        say->setValue(0, QStringLiteral("hola"));
        document.replaceAll({assign, say, menu});
    }

    void tap(const PlacedBlockPtr &owner, bool dropdown = false)
    {
        // Always opens hole 0. The last argument answers the function chooser at once with
        // len({0}), which is the text that showFunctions inserts while typing.
        editTappedHole(editor, *page, HoleRef{owner, 0, std::nullopt}, dropdown, QRect(100, 100, 80, 24),
                       [this](const std::function<void(std::optional<QString>)> &closed) { closed(QStringLiteral("len({0})")); });
        // Cleared here so that each check sees only what the answer under test logged.
        log.clear();
    }

    QStringList rows(const QString &objectName) const
    {
        QStringList texts;
        // The rows are found across the whole window, so the order of findChildren decides which
        // row index 0 is.
        for (const QPushButton *row : root.findChildren<QPushButton *>(objectName))
            texts.append(row->text());
        return texts;
    }

    void click(const QString &objectName, int index = 0)
    {
        const QList<QPushButton *> found = root.findChildren<QPushButton *>(objectName);
        // A missing row fails the test and returns from click, so no null button is ever clicked.
        QVERIFY2(index < found.size(), qPrintable(objectName));
        QTest::mouseClick(found[index], Qt::LeftButton);
    }

    QLineEdit *field() const { return root.findChild<QLineEdit *>(QStringLiteral("typedValue")); }

    // Taps the hole and goes on to "Escribirlo yo"; the dialog's field, once it is open.
    QLineEdit *openTyping(const PlacedBlockPtr &owner)
    {
        tap(owner);
        click(QStringLiteral("pickerType"));
        // The typing dialog may open only after the sheet has closed, so the field is waited for
        // instead of looked up straight away.
        if (!QTest::qWaitFor([this] { return field() != nullptr; }))
            return nullptr;
        return field();
    }

    // Lets the posted answers arrive, or the time for one pass where none may come.
    void settle()
    {
        // The overlay closing is the sign that an answer was given. The short wait then lets an
        // answer posted to the event loop arrive.
        QTRY_VERIFY(!root.topOverlay());
        QTest::qWait(10);
    }
};

} // namespace

class TestValuePicker : public QObject {
    Q_OBJECT
private slots:
    // With animations off, overlays open and close without delay, so the waits below stay short.
    void initTestCase() { Animations::setEnabled(false); }

    void insertingAtTheCursor_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("result");
        QTest::addColumn<int>("caret");
        QTest::newRow("at the caret") << "ab" << 1 << 0 << "aXYb" << 3;
        // Selecting "bc" in "abcd" and inserting "XY" replaces the selection, giving "aXYd" with
        // the caret after Y, at 3.
        QTest::newRow("over a selection") << "abcd" << 1 << 2 << "aXYd" << 3;
        QTest::newRow("at the end") << "ab" << 2 << 0 << "abXY" << 4;
        QTest::newRow("into nothing") << "" << 0 << 0 << "XY" << 2;
    }

    // In each row the caret ends just past the inserted text and no selection is left.
    void insertingAtTheCursor()
    {
        QFETCH(QString, text);
        QFETCH(int, start);
        QFETCH(int, length);
        QFETCH(QString, result);
        QFETCH(int, caret);
        QLineEdit field(text);
        if (length > 0)
            field.setSelection(start, length);
        else
            field.setCursorPosition(start);
        insertAtCursor(field, QStringLiteral("XY"));
        QCOMPARE(field.text(), result);
        QCOMPARE(field.cursorPosition(), caret);
        QVERIFY(!field.hasSelectedText());
    }

    void anOptionThatIsAVariableShowsOnceAsAnOption()
    {
        // Variables that are already options are left out: with options True and edad and
        // variables edad and total, only total is offered as a variable.
        QCOMPARE(offeredVariables({"True", "edad"}, {"edad", "total"}), QStringList{"total"});
        Screen screen;
        // In the screen, edad is the program's only variable and is also an option, so it appears
        // once as an option and not at all as a variable.
        screen.tap(screen.say);
        QCOMPARE(screen.rows(QStringLiteral("pickerOption")), (QStringList{"True", "edad"}));
        QCOMPARE(screen.rows(QStringLiteral("pickerVariable")), QStringList());
        QVERIFY(screen.root.findChild<QPushButton *>(QStringLiteral("pickerType")));
    }

    // A row reached with the keys presses with Return as with Space.
    void aRowPressesByTheKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::newRow("return") << int(Qt::Key_Return);
        QTest::newRow("space") << int(Qt::Key_Space);
    }
    void aRowPressesByTheKeys()
    {
        QFETCH(int, key);
        Screen screen;
        screen.tap(screen.say);
        QPushButton *row = screen.root.findChild<QPushButton *>(QStringLiteral("pickerOption"));
        QVERIFY(row);
        // Tab focus gives the row keyboard focus, so that the key event reaches it.
        row->setFocus(Qt::TabFocusReason);
        QTest::keyClick(row, Qt::Key(key));
        screen.settle();
        QCOMPARE(screen.say->values()[0], SlotValue(QStringLiteral("True")));
    }

    void theSheetsAnswers()
    {
        Screen screen;
        // A chosen option is the hole's text: the tutorial hears of it, no sound plays.
        screen.tap(screen.say);
        screen.click(QStringLiteral("pickerOption"), 0);
        screen.settle();
        QCOMPARE(screen.say->values()[0], SlotValue(QStringLiteral("True")));
        // Only "filled" is logged: picking an option logs neither "sfx" nor "reset".
        QCOMPARE(screen.log, (std::vector<QString>{"filled"}));

        // A variable of the program becomes a reference, with the join's sound.
        screen.document.appendAtEnd(statement(QStringLiteral("{0} = {1}"), 2, QStringLiteral("variables")))
            ->setValue(0, QStringLiteral("total"));
        screen.tap(screen.say);
        // Row 0 is total, because edad is already one of the options and so is not offered as a
        // variable.
        screen.click(QStringLiteral("pickerVariable"), 0);
        screen.settle();
        // The hole now holds a nested block, not text, and that block is a variable reference
        // named total.
        const auto *nested = std::get_if<PlacedBlockPtr>(&screen.say->values()[0]);
        QVERIFY(nested && isVariableReference(*(*nested)->def()));
        QCOMPARE((*nested)->def()->templateText, QStringLiteral("total"));
        QCOMPARE(screen.log, (std::vector<QString>{"sfx", "reset", "filled"}));

        // Dismissed: nothing changes.
        screen.tap(screen.say);
        // Dismissing the sheet gives the callback no answer, so the log stays empty.
        screen.root.topOverlay()->dismiss();
        screen.settle();
        QVERIFY(screen.log.empty());
    }

    void typingAValue()
    {
        Screen screen;
        QLineEdit *field = screen.openTyping(screen.say);
        QVERIFY(field);
        // The field opens holding the hole's current text.
        QCOMPARE(field->text(), QStringLiteral("hola"));
        QTRY_COMPARE(QApplication::focusWidget(), field);
        QCOMPARE(field->placeholderText(), QStringLiteral("ej: \"Hola mundo\"  o  edad"));
        field->setSelection(0, 4);
        screen.click(QStringLiteral("showFunctions"));
        // The four selected characters, hola, are replaced by the chooser's answer, len({0}).
        QCOMPARE(field->text(), QStringLiteral("len({0})"));
        QTest::keyClick(field, Qt::Key_Return);
        screen.settle();
        QCOMPARE(screen.say->values()[0], SlotValue(QStringLiteral("len({0})")));

        // Cancelled: nothing changes; an empty text confirmed fills the hole.
        QVERIFY(screen.openTyping(screen.say));
        // The field is cleared first so that cancelling has something it could have stored.
        screen.field()->clear();
        screen.click(QStringLiteral("cancelTyping"));
        screen.settle();
        QCOMPARE(screen.say->values()[0], SlotValue(QStringLiteral("len({0})")));
        QVERIFY(screen.openTyping(screen.say));
        screen.field()->clear();
        screen.click(QStringLiteral("doneTyping"));
        screen.settle();
        // Confirming with an empty field stores an empty string, not "no value", and the block
        // counts as complete.
        QCOMPARE(screen.say->values()[0], SlotValue(QString()));
        QVERIFY(screen.say->isComplete());
    }

    void aPickLandsInTheTappedBlockAfterItLeftTheProgram()
    {
        Screen screen;
        screen.tap(screen.say);
        // The block is removed while the sheet is still open. The pick must still reach the tapped
        // block without putting it back into the document.
        screen.document.removeBlock(screen.say);
        screen.click(QStringLiteral("pickerOption"), 0);
        screen.settle();
        QCOMPARE(screen.say->values()[0], SlotValue(QStringLiteral("True")));
        // Only assign and menu are left in the document.
        QCOMPARE(screen.document.blocks().size(), std::size_t(2));
    }

    void theDropDownMenu()
    {
        Screen screen;
        // The hole is emptied first so that choosing later makes a real change that can be logged.
        screen.document.setHoleValue(screen.menu, 0, std::monostate());
        screen.tap(screen.menu, true);
        // The shown first option carries the tick and, chosen, is stored.
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("menuOption0"));
        // Every option's text shows whole, however narrow the hole.
        for (const QLabel *text : screen.root.topOverlay()->findChildren<QLabel *>())
            QVERIFY(text->width() >= text->sizeHint().width());
        screen.click(QStringLiteral("menuOption0"));
        screen.settle();
        QCOMPARE(screen.menu->values()[0], SlotValue(QStringLiteral("\"red\"")));
        // Choosing from the drop-down logs the same sound, reset and event as choosing a variable.
        QCOMPARE(screen.log, (std::vector<QString>{"sfx", "reset", "filled"}));
        screen.tap(screen.menu, true);
        screen.click(QStringLiteral("menuOption0"));
        screen.settle();
        // Choosing the value the hole already holds logs nothing.
        QVERIFY(screen.log.empty());
    }
};

QTEST_MAIN(TestValuePicker)
#include "test_value_picker.moc"
