/*
 * Tests the parameter sweep dialog, from reading its form to exporting a CSV. readExperimentForm
 * turns the text fields into ExperimentSettings or returns the first failed check's message. The
 * Dialog fixture opens an ExperimentPanel in a WindowRoot with a program built from template
 * lines, and it records exported files. The panel moves from the form phase through running to
 * results, driven by clicks and Return. The tests check progress shown in place, the results
 * table, cancelling and the CSV text.
 */
#include "engine/run/parameter_sweep.h"
#include "support/program_from_lines.h"
#include "ui/canvases/world/experiment_form.h"
#include "ui/canvases/world/experiment_panel.h"
#include "ui/canvases/world/experiment_table.h"
#include "ui/kit/window_root.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

using namespace zemarill;
using zemarill::testing::program;

// Registers ExperimentFields as a metatype so it can be a QTest data column.
Q_DECLARE_METATYPE(zemarill::ExperimentFields)

namespace {

// Timeout in milliseconds for waiting on a sweep to reach its results.
constexpr int patience = 20000;

// Each message is compared verbatim, one per form check, in the order the checks run.
const QString nameMessage = u"Escribí el nombre del parámetro (el mismo texto que usás en slider(...))."_qs;
const QString rangeMessage = u"Mínimo y máximo deben ser números, con máximo mayor que mínimo."_qs;
const QString stepsMessage = u"Cuántos valores probar debe ser al menos 1."_qs;
const QString repetitionsMessage = u"Las repeticiones deben ser al menos 1."_qs;
const QString maxStepsMessage = u"Los pasos máximos por corrida deben ser al menos 1."_qs;

// Doubles the slider into a monitor; from the value 5 on it also monitors its square.
const QStringList doubling{"{0} = {1} | v | slider('n', 0, 10, 3)", "monitor({0}, {1}) | 'doble' | v * 2",
                           "if {0}: | v >= 5", "  monitor({0}, {1}) | 'cuadrado' | v * v"};

// Builds an ExperimentRow of value, repetition and completion, then adds each monitor pair to its
// monitors.
ExperimentRow row(double value, int repetition, bool ok, std::initializer_list<std::pair<QString, Value>> monitors)
{
    ExperimentRow made{value, repetition, ok, {}};
    for (const auto &[name, v] : monitors)
        made.monitors.insertOrAssign(name, v);
    return made;
}

// Fixture that shows a WindowRoot with the experiment panel open and keeps each export as "name:
// text".
struct Dialog {
    WindowRoot root;
    ExperimentPanel *panel;
    QStringList exported; // "name: text"

    explicit Dialog(const QStringList &lines)
    {
        root.resize(900, 720);
        root.show();
        // The root takes the panel by unique_ptr, so panel is only a pointer into what the root
        // owns.
        panel = &root.open(std::make_unique<ExperimentPanel>(
            program(lines), [this](QByteArray bytes, QString name) { exported << name + u": "_qs + QString::fromUtf8(bytes); }));
    }

    template <class T>
    T *find(const char *name) const
    {
        return root.findChild<T *>(QString::fromLatin1(name));
    }
    // Selecting all first makes the typed text replace the field's content instead of adding to
    // it.
    void type(const char *field, const QString &text) const
    {
        QLineEdit *edit = find<QLineEdit>(field);
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }
    void click(const char *button) const { QTest::mouseClick(find<QPushButton>(button), Qt::LeftButton); }
};

} // namespace

class TestExperimentPanel : public QObject {
    Q_OBJECT

private slots:
    void formChecksInOrder_data()
    {
        QTest::addColumn<ExperimentFields>("fields");
        QTest::addColumn<QString>("message");
        // Only the name is set, so every other field keeps its default, and those defaults pass
        // every check.
        const ExperimentFields defaults{.paramName = u"n"_qs};
        const auto with = [&](auto change) {
            ExperimentFields fields = defaults;
            change(fields);
            return fields;
        };
        // Several rows break two fields at once; the expected message is the earlier check's,
        // which shows the order: name, range, values, repetitions, maximum steps.
        QTest::newRow("only spaces") << with([](auto &f) { f.paramName = u"  "_qs; f.min = u"x"_qs; }) << nameMessage;
        QTest::newRow("min not a number") << with([](auto &f) { f.min = u"abc"_qs; f.steps = u"0"_qs; }) << rangeMessage;
        // " 0 " is trimmed and read as 0, which equals the minimum, so it fails the range check
        // and is not a parse error.
        QTest::newRow("max equal to min") << with([](auto &f) { f.max = u" 0 "_qs; }) << rangeMessage;
        // "Infinity" can be parsed as a double but is refused as a number.
        QTest::newRow("infinity is no number") << with([](auto &f) { f.max = u"Infinity"_qs; }) << rangeMessage;
        QTest::newRow("no values") << with([](auto &f) { f.steps = u"0"_qs; f.repetitions = {}; }) << stepsMessage;
        // The number of values must be a whole number, so 2.5 fails like 0 does.
        QTest::newRow("a fraction of values") << with([](auto &f) { f.steps = u"2.5"_qs; }) << stepsMessage;
        QTest::newRow("no repetitions") << with([](auto &f) { f.repetitions = u"0"_qs; }) << repetitionsMessage;
        QTest::newRow("empty repetitions") << with([](auto &f) { f.repetitions = {}; f.maxSteps = u"0"_qs; }) << repetitionsMessage;
        QTest::newRow("no steps") << with([](auto &f) { f.maxSteps = u"-3"_qs; }) << maxStepsMessage;
        // The name is trimmed to "tasa", and "-1e1" is read in exponent notation as -10.
        QTest::newRow("passes, trimmed") << with([](auto &f) { f.paramName = u" tasa "_qs; f.min = u"-1e1"_qs; }) << "";
    }
    void formChecksInOrder()
    {
        QFETCH(ExperimentFields, fields);
        QFETCH(QString, message);
        const auto read = readExperimentForm(fields);
        // An empty message marks the one row that must pass.
        if (message.isEmpty()) {
            const auto &settings = std::get<ExperimentSettings>(read);
            QCOMPARE(settings.paramName, u"tasa"_qs);
            QCOMPARE(settings.min, -10.0);
            // The default values and repetitions give 15 runs, e.g. 5 values times 3 repetitions,
            // whatever the minimum.
            QCOMPARE(settings.steps * settings.repetitions, qint64(15));
        } else {
            QCOMPARE(std::get<QString>(read), message);
        }
    }

    void anErrorShowsUnderTheFormAndNothingRuns()
    {
        Dialog dialog(doubling);
        // The name field starts empty, so Run fails the first check and the panel stays on the
        // form.
        dialog.click("experimentRun");
        QCOMPARE(dialog.panel->phase(), ExperimentPhase::form);
        QTRY_VERIFY(dialog.find<QLabel>("experimentError"));
        QCOMPARE(dialog.find<QLabel>("experimentError")->text(), nameMessage);
    }

    void aFormErrorKeepsTheCardAndTheFocus()
    {
        Dialog dialog(doubling);
        // The window must be active before the focus checks can see which field holds the focus.
        QApplication::setActiveWindow(&dialog.root);
        QVERIFY(QTest::qWaitForWindowActive(&dialog.root));
        const QPointer<QLineEdit> name = dialog.find<QLineEdit>("paramNameField");
        QCOMPARE(QApplication::focusWidget(), name.data());
        // The card's rectangle is kept so the error can be shown to grow the card without moving
        // its top.
        const QRect card = dialog.panel->cardRect();

        // Enter in the empty name: the form refuses, under the fields, and nothing moves.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(dialog.panel->phase(), ExperimentPhase::form);
        const QLabel *error = dialog.find<QLabel>("experimentError");
        QVERIFY(error->isVisible());
        QCOMPARE(error->text(), nameMessage);
        QCOMPARE(QApplication::focusWidget(), name.data());
        QCOMPARE(dialog.panel->cardRect().top(), card.top());
        QVERIFY(dialog.panel->cardRect().height() > card.height());

        // Another field, another message: the one typed in keeps the focus, the card its top.
        QTest::keyClicks(name, u"n"_qs);
        const QPointer<QLineEdit> lowest = dialog.find<QLineEdit>("minField");
        // Clicks the minimum field, selects all of it and types "abc" over the default.
        QTest::mouseClick(lowest, Qt::LeftButton);
        QTest::keyClick(lowest, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), u"abc"_qs);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(error->text(), rangeMessage);
        QCOMPARE(QApplication::focusWidget(), lowest.data());
        QCOMPARE(lowest->text(), u"abc"_qs);
        QCOMPARE(dialog.panel->cardRect().top(), card.top());
        // The QPointer is still set, so the name field was not deleted and rebuilt.
        QVERIFY(name); // the same fields, not a new form

        // Mended, Enter runs it.
        QTest::keyClick(lowest, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(lowest, u"0"_qs);
        QTest::keyClick(lowest, Qt::Key_Return);
        // Return in a mended field starts the sweep, just as the Run button does.
        QCOMPARE(dialog.panel->phase(), ExperimentPhase::running);
    }

    void progressChangesTheRunningBodyInPlace()
    {
        Dialog dialog(doubling);
        dialog.type("paramNameField", u"n"_qs);
        QStringList reports;
        bool samePieces = true;
        bool barFilledToProgress = false;
        const QPointer<ExperimentPanel> panel = dialog.panel;
        // Captures the progress label and bar when the sweep starts. Each progress report then
        // checks that the same widgets are still found, which shows the running body is changed
        // and not rebuilt.
        connect(panel, &ExperimentPanel::sweepStarted, this, [&](ParameterSweep *sweep) {
            const QPointer<QLabel> text = dialog.find<QLabel>("experimentProgress");
            const QPointer<QWidget> bar = dialog.find<QWidget>("experimentProgressBar");
            connect(sweep, &ParameterSweep::progress, panel, [&, text, bar](qint64 done) {
                samePieces = samePieces && text && text == dialog.find<QLabel>("experimentProgress")
                             && bar == dialog.find<QWidget>("experimentProgressBar");
                reports << (text ? text->text() : QString());
                // After 6 of 15 runs the bar is 40 % full, so a pixel at 35 % of its width has the
                // fill colour and one at 45 % does not.
                if (done == 6 && bar) { // 6 of 15: filled to 40 %
                    const QImage picture = bar->grab().toImage();
                    const int y = picture.height() / 2;
                    barFilledToProgress = picture.pixelColor(int(picture.width() * 0.35), y) == QColor(0x7C, 0xB3, 0x42)
                                          && picture.pixelColor(int(picture.width() * 0.45), y) != QColor(0x7C, 0xB3, 0x42);
                }
            });
        });
        dialog.click("experimentRun");
        // Before any run finishes the label already shows 0 of 15.
        QCOMPARE(dialog.find<QLabel>("experimentProgress")->text(), u"Corrida 0 de 15…"_qs);
        QTRY_COMPARE_WITH_TIMEOUT(dialog.panel->phase(), ExperimentPhase::results, patience);
        QVERIFY(samePieces);
        // One report arrives per finished run, counting from 1 to 15.
        QCOMPARE(reports.size(), 15);
        QCOMPARE(reports.front(), u"Corrida 1 de 15…"_qs);
        QCOMPARE(reports.back(), u"Corrida 15 de 15…"_qs);
        QVERIFY(barFilledToProgress);
    }

    void aSweepFillsTheTableWithItsMonitors()
    {
        Dialog dialog(doubling);
        dialog.type("paramNameField", u"n"_qs);
        dialog.click("experimentRun");
        QCOMPARE(dialog.panel->phase(), ExperimentPhase::running);
        // 15 runs: five values from 0 to 10, each repeated three times.
        QCOMPARE(dialog.panel->totalRuns(), qint64(15));
        QTRY_COMPARE_WITH_TIMEOUT(dialog.panel->phase(), ExperimentPhase::results, patience);
        QCOMPARE(dialog.find<QLabel>("experimentCount")->text(), u"15 corridas"_qs);
        const QTableWidget *table = dialog.find<QTableWidget>("experimentTable");
        // The columns are value, repetition, completed and one per monitor, and "cuadrado" comes
        // last.
        QCOMPARE(table->columnCount(), 5);
        QCOMPARE(table->horizontalHeaderItem(4)->text(), u"cuadrado"_qs);
        // 0, 2.5, 5, 7.5, 10, each three times: the square only from 5 on.
        QCOMPARE(table->item(3, 0)->text(), u"2.5"_qs);
        // Row 3 is the first repetition of 2.5, since rows 0 to 2 hold 0. Its double is 5.0, and
        // it has no square because 2.5 is below 5.
        QCOMPARE(table->item(3, 1)->text(), u"1"_qs);
        QCOMPARE(table->item(3, 2)->text(), u"sí"_qs);
        QCOMPARE(table->item(3, 3)->text(), u"5.0"_qs);
        QCOMPARE(table->item(3, 4)->text(), u"—"_qs);
        // Row 14 is the third repetition of 10, whose square is 100.0.
        QCOMPARE(table->item(14, 4)->text(), u"100.0"_qs);

        QTest::mouseClick(dialog.root.findChild<QWidget *>(u"experimentExport"_qs), Qt::LeftButton);
        QCOMPARE(dialog.exported.size(), 1);
        const QStringList lines = dialog.exported.front().split(u'\n');
        QVERIFY(lines[0].startsWith(u"zemarill_experimento_"_qs));
        // The CSV header adds a parameter-name column and English true/false where the table shows
        // "sí".
        QVERIFY(lines[0].endsWith(u".csv: parametro,valor,repeticion,completo,doble,cuadrado"_qs));
        QCOMPARE(lines[1], u"n,0.0,1,true,0.0,—"_qs);
        QCOMPARE(lines[15], u"n,10.0,3,true,20.0,100.0"_qs);
        // The file ends in a line feed, so splitting it leaves an empty last element after the 15
        // data lines.
        QCOMPARE(lines[16], QString()); // the last line ends in a line feed too

        // Running again returns to the form with the name typed before still in place.
        dialog.click("experimentAgain");
        QCOMPARE(dialog.panel->phase(), ExperimentPhase::form);
        QCOMPARE(dialog.find<QLineEdit>("paramNameField")->text(), u"n"_qs);
    }

    void cancelKeepsTheRunsFinishedSoFar()
    {
        // Every run waits long enough for Cancelar to come during the fifth.
        Dialog dialog({"{0} = {1} | v | slider('n', 0, 10, 3)", "monitor({0}, {1}) | 'v' | v",
                       "for {0} in range({1}): | i | 3000", "  {0} = {1} | w | i"});
        dialog.type("paramNameField", u"n"_qs);
        // The step limit per run is raised to 100000 for the 3000-iteration loop in each run.
        dialog.type("maxStepsField", u"100000"_qs);
        const QPointer<ExperimentPanel> panel = dialog.panel;
        // Cancels when a run's interpreter starts after four finished runs, i.e. during the fifth,
        // so exactly four rows remain.
        connect(panel, &ExperimentPanel::sweepStarted, this, [panel](ParameterSweep *sweep) {
            connect(sweep, &ParameterSweep::interpreterStarted, panel, [panel] {
                if (panel->doneRuns() == 4)
                    panel->cancel();
            });
        });
        dialog.click("experimentRun");
        QTRY_COMPARE_WITH_TIMEOUT(dialog.panel->phase(), ExperimentPhase::results, patience);
        QCOMPARE(dialog.panel->rows().size(), std::size_t(4));
        QCOMPARE(dialog.find<QLabel>("experimentCount")->text(), u"4 corridas"_qs);
    }

    void monitorColumnsAndCsvEscaping()
    {
        // The second row lists its monitors as b then a, and a is missing from neither row while b
        // is missing from the first.
        const std::vector<ExperimentRow> rows{row(1, 1, false, {{u"a"_qs, Value::fromInt(1)}}),
                                              row(2, 1, true, {{u"b"_qs, Value::fromBool(true)}, {u"a"_qs, Value::fromInt(2)}})};
        QCOMPARE(experimentMonitorNames(rows), (QStringList{u"a"_qs, u"b"_qs}));
        // A cell holds value, repetition, "no" for an unfinished run, then each monitor by name,
        // with "—" for a monitor the row lacks.
        QCOMPARE(experimentCells(rows[0], {u"a"_qs, u"b"_qs}), (QStringList{u"1.0"_qs, u"1"_qs, u"no"_qs, u"1"_qs, u"—"_qs}));
        // The name is trimmed and then quoted because it holds a comma. Booleans in monitors are
        // written as "True", and a missing monitor as "—".
        QCOMPARE(experimentCsv(u" tasa,natal "_qs, rows),
                 u"parametro,valor,repeticion,completo,a,b\n\"tasa,natal\",1.0,1,false,1,—\n"
                 "\"tasa,natal\",2.0,1,true,2,True\n"_qs);
    }
};

QTEST_MAIN(TestExperimentPanel)
#include "test_experiment_panel.moc"
