/*
 * Tests the function reference sheet. functionReferenceSheetState lists the categories, with one
 * more when the turtle world is included. showFunctionReferenceSheet shows them in a BottomSheet
 * with a chip per category and a button per entry. A chip swaps the entries, and an entry closes
 * the sheet with its signature as the answer. Every way of closing without a pick answers nothing.
 * The Window fixture provides a shown root with one page, Answer records what onAnswer delivers,
 * and entrySignatures reads the entries in order.
 */
#include "ui/dialogs/function_reference_sheet.h"
#include "ui/kit/animations.h"
#include "ui/kit/bottom_sheet.h"
#include "ui/kit/page_stack.h"
#include "ui/kit/window_root.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

#include <optional>

using namespace zemarill;

namespace {

struct Window {
    WindowRoot root;

    Window()
    {
        root.resize(900, 700);
        root.pages().push(std::make_unique<Page>());
        root.show();
        // Activating the window lets key presses such as Escape reach the sheet.
        QApplication::setActiveWindow(&root);
    }
};

// The sheet's answer once the event loop delivered it.
struct Answer {
    bool arrived = false;
    std::optional<QString> value;
    // Given to onAnswer as the context of its callback; it is declared with the answer fields it
    // updates.
    QObject context;

    explicit Answer(BottomSheet &sheet)
    {
        // arrived tells a delivered empty answer apart from no answer yet.
        sheet.onAnswer<QString>(context, [this](std::optional<QString> answer) {
            arrived = true;
            value = answer;
        });
    }
};

QStringList entrySignatures(const BottomSheet &sheet)
{
    QStringList signatures;
    // Entries are numbered from 0 with no gaps; the first missing index ends the list.
    for (int i = 0;; ++i) {
        const auto *row = sheet.findChild<QPushButton *>(QStringLiteral("referenceEntry%1").arg(i));
        if (!row)
            return signatures;
        signatures << row->accessibleName();
    }
}

} // namespace

class TestFunctionReferenceSheet : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { Animations::setEnabled(false); }

    void categoriesFollowTheTurtleWorld_data()
    {
        QTest::addColumn<bool>("includeTurtle");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("tenth");
        QTest::newRow("without the turtle world") << false << 14 << "Varias tortugas (Modo libre)";
        // With the turtle world there is one more category, and a turtle category becomes the
        // tenth (index 9).
        QTest::newRow("with the turtle world") << true << 15 << "Tortuga (Modo libre)";
    }
    void categoriesFollowTheTurtleWorld()
    {
        QFETCH(bool, includeTurtle);
        QFETCH(int, count);
        QFETCH(QString, tenth);
        const FunctionReferenceSheetState state = functionReferenceSheetState(includeTurtle);
        QCOMPARE(int(state.categories.size()), count);
        QCOMPARE(state.categories[9].title.toString(), tenth);
        // The first category starts selected.
        QCOMPARE(state.selected, 0);

        Window window;
        BottomSheet *sheet = showFunctionReferenceSheet(window.root, includeTurtle);
        QVERIFY(sheet);
        const auto *tenthChip = sheet->findChild<QPushButton *>(QStringLiteral("referenceChip9"));
        QVERIFY(tenthChip);
        QCOMPARE(tenthChip->accessibleName(), tenth);
        // Chips run from 0 to count - 1 with nothing after, one per category.
        QVERIFY(sheet->findChild<QPushButton *>(QStringLiteral("referenceChip%1").arg(count - 1)));
        QVERIFY(!sheet->findChild<QPushButton *>(QStringLiteral("referenceChip%1").arg(count)));
        // The card takes at most 65 % of the 700 px window, i.e. 455 px.
        QVERIFY(sheet->cardRect().height() <= int(700 * 0.65));
    }

    void aChipShowsItsCategoryAndAnEntryAnswersItsSignature()
    {
        Window window;
        BottomSheet *sheet = showFunctionReferenceSheet(window.root, false);
        Answer answer(*sheet);
        // The first category shows 10 entries, and its chip starts checked.
        QCOMPARE(entrySignatures(*sheet).size(), 10);
        QVERIFY(sheet->findChild<QPushButton *>(QStringLiteral("referenceChip0"))->isChecked());

        QTest::mouseClick(sheet->findChild<QPushButton *>(QStringLiteral("referenceChip1")), Qt::LeftButton);
        // QTRY: the entries of category 1 (28 of them) may be built after the click returns.
        QTRY_COMPARE(entrySignatures(*sheet).size(), 28);
        QCOMPARE(entrySignatures(*sheet).front(), QStringLiteral(".append(valor)"));
        QVERIFY(sheet->findChild<QPushButton *>(QStringLiteral("referenceChip1"))->isChecked());
        // Only one chip is checked at a time.
        QVERIFY(!sheet->findChild<QPushButton *>(QStringLiteral("referenceChip0"))->isChecked());

        QTest::mouseClick(sheet->findChild<QPushButton *>(QStringLiteral("referenceChip0")), Qt::LeftButton);
        QTRY_COMPARE(entrySignatures(*sheet).size(), 10);
        // Entry 4 of the first category is the join signature, and clicking it answers exactly
        // that text.
        QPushButton *join = sheet->findChild<QPushButton *>(QStringLiteral("referenceEntry4"));
        QCOMPARE(join->accessibleName(), QStringLiteral("\"-\".join(lista)"));
        QTest::mouseClick(join, Qt::LeftButton);
        QTRY_VERIFY(answer.arrived);
        QCOMPARE(answer.value, std::optional<QString>(QStringLiteral("\"-\".join(lista)")));
        // A pick closes the sheet, leaving no overlay on the root.
        QVERIFY(!window.root.topOverlay());
    }

    void theChipsStayInPlaceWhileTheEntriesScroll()
    {
        Window window;
        BottomSheet *sheet = showFunctionReferenceSheet(window.root, false);
        QTest::mouseClick(sheet->findChild<QPushButton *>(QStringLiteral("referenceChip1")), Qt::LeftButton);
        QTRY_COMPARE(entrySignatures(*sheet).size(), 28);
        const QWidget *chip = sheet->findChild<QPushButton *>(QStringLiteral("referenceChip1"));
        // The chip's position in sheet coordinates before scrolling, to compare after.
        const QPoint before = chip->mapTo(sheet, QPoint());
        QScrollBar *scroll = sheet->findChild<QScrollArea *>(QStringLiteral("sheetScroll"))->verticalScrollBar();
        // 28 entries are taller than the capped card, so the scroll area has room to move.
        QVERIFY(scroll->maximum() > 0); // 28 entries are taller than the sheet
        scroll->setValue(scroll->maximum());
        // The scrolled area holds only the entries, so the chip does not move.
        QCOMPARE(chip->mapTo(sheet, QPoint()), before);
        QVERIFY(sheet->cardRect().contains(QRect(before, chip->size())));
        const QWidget *last = sheet->findChild<QPushButton *>(QStringLiteral("referenceEntry27"));
        // The last entry ends up below the chips.
        QVERIFY(last->mapTo(sheet, QPoint()).y() > before.y() + chip->height()); // the entries scroll below them
    }

    void closingWithoutAPickAnswersNothing_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("a press outside the sheet") << "scrim";
        QTest::newRow("Escape") << "escape";
        QTest::newRow("dragged down by its title") << "drag";
    }
    void closingWithoutAPickAnswersNothing()
    {
        QFETCH(QString, how);
        Window window;
        QPointer<BottomSheet> sheet = showFunctionReferenceSheet(window.root, true);
        Answer answer(*sheet);
        if (how == u"scrim") {
            // Past the double-click interval: a press that soon is the opening click's second one.
            QTest::qWait(QApplication::doubleClickInterval() + 20);
            QTest::mouseClick(sheet, Qt::LeftButton, {}, QPoint(5, 5));
        } else if (how == u"escape") {
            QTest::keyClick(sheet, Qt::Key_Escape);
        } else {
            // Slowly, by its title, which moves with it: the pointer is placed on the screen.
            QWidget *title = sheet->findChild<QWidget *>(QStringLiteral("sheetTitle"));
            // The start is kept in screen coordinates because the title moves with the sheet, and
            // each step maps back from the title's current place.
            const QPoint start = title->mapToGlobal(title->rect().center());
            const int height = sheet->cardRect().height();
            QTest::mousePress(title, Qt::LeftButton, {}, title->mapFromGlobal(start));
            // Moves in 20 px steps, 100 ms apart, down the whole card height.
            for (int y = 20; y <= height; y += 20)
                QTest::mouseMove(title, title->mapFromGlobal(start + QPoint(0, y)), 100);
            QTest::mouseRelease(title, Qt::LeftButton, {}, title->mapFromGlobal(start + QPoint(0, height)), 100);
        }
        QTRY_VERIFY(answer.arrived);
        QCOMPARE(answer.value, std::nullopt);
        // The QPointer becomes null once the closed sheet is deleted.
        QTRY_VERIFY(!sheet);
    }

    void aWidgetInNoWindowOpensNothing()
    {
        // A widget with no window root gets no sheet, and nullptr is returned.
        const QWidget loose;
        QCOMPARE(showFunctionReferenceSheet(loose, true), nullptr);
    }
};

QTEST_MAIN(TestFunctionReferenceSheet)
#include "test_function_reference_sheet.moc"
