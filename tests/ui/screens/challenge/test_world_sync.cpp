/*
 * Checks the world panels of the free-mode screen: saving the turtle canvas, the data table and
 * its chart, storing a moved slider value, and ending a parameter sweep when the screen closes.
 * Window wraps the shared challenge_test::Window with services whose save backend is FakeSave.
 * FakeSave records suggested names and written bytes, and can be made to fail. Buttons are pressed
 * by object name once visible and enabled, and each run is awaited until the screen reports it is
 * no longer running.
 */
#include "challenge_fixture.h"
#include "engine/run/parameter_sweep.h"
#include "services/service_context.h"
#include "support/program_from_lines.h"
#include "ui/canvases/world/chart_area.h"
#include "ui/canvases/world/data_panel.h"
#include "ui/canvases/world/experiment_panel.h"
#include "ui/canvases/world/turtle_canvas.h"
#include "ui/kit/animations.h"
#include "ui/kit/message_bar.h"
#include "ui/kit/window_root.h"
#include "ui/screens/challenge/challenge_screen.h"
#include "ui/screens/challenge/world_sync.h"

#include <QAbstractButton>
#include <QAbstractSlider>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTest>

using namespace zemarill;
using zemarill::testing::program;

namespace {

// Timeout in milliseconds for waits on runs and sweeps.
constexpr int patience = 10000;

struct FakeSave final : SaveBackend {
    // Never cancels. It records the suggested name and answers with a fixed folder plus that name.
    std::optional<QString> chooseSavePath(const QString &, const QString &suggestedName) override
    {
        names << suggestedName;
        return u"/elegido/"_qs + suggestedName;
    }
    void writeFile(const QString &, const QByteArray &bytes) override
    {
        // When failing is set, every write throws FileSaveError instead of recording the bytes.
        if (failing)
            throw FileSaveError(u"disco lleno"_qs);
        written << bytes;
    }
    QStringList names;
    QList<QByteArray> written;
    bool failing = false;
};

// Services that save through the fake; made before the screen, which reads them.
struct SavingServices {
    // A temporary folder to hold the settings file, so the test never touches real settings.
    QTemporaryDir folder;
    FakeSave *save;
    std::unique_ptr<ServiceContext> services;

    SavingServices()
    {
        // The pointer is taken before the backend is moved into the setup. The ServiceContext then
        // owns it, and save stays usable only while services lives.
        auto backend = std::make_unique<FakeSave>();
        save = backend.get();
        services = std::make_unique<ServiceContext>(
            ServiceSetup{.settingsFile = folder.filePath(u"settings.json"_qs), .saveBackend = std::move(backend)});
    }
};

ChallengeOpening freeMode()
{
    // An opening with an empty pack and no challenge set.
    ChallengeOpening opening;
    opening.pack = std::make_shared<const ContentPack>();
    return opening;
}

// The free-mode screen in a window, with services that save through the fake.
struct Window : SavingServices, challenge_test::Window {
    // Base classes are built in the order they are listed, so SavingServices exists before
    // challenge_test::Window makes the screen.
    explicit Window(const QStringList &lines) : challenge_test::Window(freeMode())
    {
        activate();
        // Each line is a block template followed by its slot values, separated by "|".
        state().document().replaceAll(*program(lines));
    }

    ChallengeScreenState &state() const { return screen->state(); }
    QString message() const { return root.messages().text(); }

    void press(const char *name)
    {
        const auto button = [this, name] { return root.findChild<QAbstractButton *>(QString::fromLatin1(name)); };
        // Waits until the button exists, is visible and is enabled, then looks it up again for the
        // click.
        QTRY_VERIFY(button() && button()->isVisible() && button()->isEnabled());
        QTest::mouseClick(button(), Qt::LeftButton);
    }
    void runToEnd()
    {
        press("runButton");
        // The run counts as over once the screen's isRunning flag drops.
        QTRY_VERIFY_WITH_TIMEOUT(!state().runFlags().isRunning, patience);
    }
};

} // namespace

class TestWorldSync : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { Animations::setEnabled(false); }

    void theCanvasImageIsSavedAsShown()
    {
        // Creates a turtle and moves it forward 100.
        Window window({"{0} = Turtle() | t", "{0}.forward({1}) | t | 100"});
        window.press("turtleButton");
        window.runToEnd();
        TurtleCanvas &canvas = window.screen->worldSync().turtleCanvas();
        QTRY_VERIFY(canvas.isVisible());
        window.press("exportImageButton");
        QTRY_COMPARE(window.save->written.size(), 1);
        QVERIFY(window.save->names.front().startsWith(u"zemarill_lienzo_"_qs));
        QVERIFY(window.save->names.front().endsWith(u".png"_qs));
        const QImage saved = QImage::fromData(window.save->written.front(), "PNG");
        QCOMPARE(saved.size(), canvas.size());
        // The trail runs up from the centre.
        QCOMPARE(saved.pixel(canvas.width() / 2, canvas.height() / 2 - 20) | 0xFF000000, 0xFF1B5E20u);
        QVERIFY(window.message().startsWith(u"Guardado: /elegido/zemarill_lienzo_"_qs));
    }

    void theDataPanelSavesItsTableAndItsCharts()
    {
        Window window({"plot({0}, {1}) | 'v' | 1", "plot({0}, {1}) | 'v' | 2.5"});
        window.press("dataButton");
        window.runToEnd();
        window.press("exportCsvButton");
        QTRY_COMPARE(window.save->written.size(), 1);
        // One row per plotted point of series "v": indices 0 and 1, x equal to the index, and y
        // written as 1.0 and 2.5.
        QCOMPARE(window.save->written.front(), QByteArray("tipo,serie,indice,x,y\ntiempo,v,0,0,1.0\ntiempo,v,1,1,2.5\n"));
        QVERIFY(window.save->names.front().startsWith(u"zemarill_datos_"_qs));

        window.press("exportChartButton");
        QTRY_COMPARE(window.save->written.size(), 2);
        QVERIFY(window.save->names.back().startsWith(u"zemarill_grafico_"_qs));
        const QImage chart = QImage::fromData(window.save->written.back(), "PNG");
        // The chart is saved at the size of the chart area.
        QCOMPARE(chart.size(), window.screen->worldSync().dataPanel().chartArea()->size());

        window.save->failing = true;
        window.press("exportCsvButton");
        // A failed write is reported in the message bar, not thrown to the test.
        QTRY_COMPARE(window.message(), u"No se pudo guardar el archivo."_qs);
    }

    void aSliderMovedInThePanelIsStored()
    {
        Window window({"{0} = {1} | v | slider('n', 0, 10, 7)"});
        window.press("dataButton");
        window.runToEnd();
        const auto label = [&] { return window.root.findChild<QLabel *>(u"sliderValue_n"_qs); };
        QTRY_VERIFY(label());
        QCOMPARE(label()->text(), u"7"_qs);
        auto *slider = window.root.findChild<QAbstractSlider *>(u"slider_n"_qs);
        // The test expects an eighth of the slider's travel to give 1.25, an eighth of the 0 to 10
        // range. The value is stored in the run's data and shown in the label.
        slider->setValue(slider->maximum() / 8);
        QCOMPARE(*window.state().run().data()->sliderValues.find(u"n"_qs), 1.25);
        QCOMPARE(label()->text(), u"1.25"_qs);
    }

    void closingTheScreenEndsTheSweep()
    {
        // The loop never ends on its own, so the sweep keeps running until something stops it.
        Window window({"{0} = {1} | v | slider('n', 0, 10, 3)", "while {0}: | True", "  {0} = {1} | v | v + 1"});
        window.press("experimentButton");
        ExperimentPanel *panel = window.screen->worldSync().experiment();
        QVERIFY(panel);
        QPointer<ParameterSweep> sweep;
        connect(panel, &ExperimentPanel::sweepStarted, this, [&sweep](ParameterSweep *started) { sweep = started; });
        // A very large step limit, so the step limit cannot end the sweep during the test.
        panel->setFields({.paramName = u"n"_qs, .maxSteps = u"100000000"_qs});
        panel->start();
        // The sweepStarted signal fired synchronously inside start().
        QVERIFY(sweep);
        // The dialog goes and the workspace is emptied: the sweep runs on its own copy.
        panel->dismiss();
        window.state().document().clear();
        QTest::qWait(50); // time to end, had the sweep hung on the dialog or the workspace
        QVERIFY(sweep);
        window.root.pages().close(window.screen);
        // Closing the page must destroy the sweep, which clears the QPointer.
        QTRY_VERIFY_WITH_TIMEOUT(!sweep, patience);
    }
};

QTEST_MAIN(TestWorldSync)
#include "test_world_sync.moc"
