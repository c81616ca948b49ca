/*
 * Tests ProgramFiles, the screen's flows that save, open, import, export and share programs. Each
 * test builds a Workspace: a free-mode screen state on a temporary store, with ProgramFiles over
 * ScriptedUi. ScriptedUi answers each question from a queue and records what it asked, and the
 * fixture's fake open and save dialogs stand in for the system ones. Each flow is a coroutine task
 * that complete waits for and checks for exceptions. A test then compares the messages, the
 * questions asked, the workspace's code and the saved names.
 */
#include "program_files_fixture.h"

#include "models/program_file.h"
#include "services/auth_manager.h"
#include "services/saved_programs.h"
#include "ui/screens/challenge/challenge_screen_state.h"
#include "ui/screens/challenge/files/program_files.h"

#include <QSignalSpy>
#include <QTest>

#include <deque>

#ifdef Q_OS_LINUX
#include <sys/stat.h>
#endif

using namespace zemarill;
using namespace program_files_test;
using zemarill::testing::program;

namespace {

// Milliseconds allowed for a run to end or reach its input prompt.
constexpr int patience = 10000;

// The dialogs as a script: each question takes the next scripted answer (none when the script
// has run out) and is written down with what it showed.
struct ScriptedUi final : ProgramFilesUi {
    // Each askName takes the front answer; once the queue is empty it answers none, as a cancel
    // would.
    std::deque<std::optional<QString>> names;
    // An empty queue answers no.
    std::deque<bool> confirms;
    // Not consumed: every sheet shown gives this same answer until the test changes it.
    std::optional<SavedProgramsChoice> sheetChoice;
    // The sheet's share callback from the last sheet shown, so a test can press its share action
    // itself.
    std::function<void(const SavedProgram &)> share;
    // One line per question: "title [initial]" for a name, "title | text | label" for a
    // confirmation, "sheet: " with the listed names, or the share-details entry.
    QStringList asked;
    QStringList messages;
    // Set to false to report the screen as closed.
    bool shown = true;

    bool isShown() const override { return shown; }
    void showMessage(const QString &text) override { messages << text; }
    QCoro::Task<std::optional<QString>> askName(QString title, QString initial) override
    {
        asked << title + QStringLiteral(" [") + initial + u']';
        std::optional<QString> name;
        if (!names.empty()) {
            name = names.front();
            names.pop_front();
        }
        co_return name;
    }
    QCoro::Task<bool> confirm(QString title, QString text, QString confirmLabel) override
    {
        asked << title + QStringLiteral(" | ") + text + QStringLiteral(" | ") + confirmLabel;
        const bool yes = !confirms.empty() && confirms.front();
        if (!confirms.empty())
            confirms.pop_front();
        co_return yes;
    }
    QCoro::Task<std::optional<SavedProgramsChoice>>
    chooseSavedProgram(std::vector<SavedProgram> programs, std::function<void(const SavedProgram &)> onShare) override
    {
        QStringList listed;
        for (const SavedProgram &program : programs)
            listed << program.name;
        asked << QStringLiteral("sheet: ") + listed.join(QStringLiteral(", "));
        share = std::move(onShare);
        std::optional<SavedProgramsChoice> choice = sheetChoice; // a member would be moved from
        co_return choice;
    }
    // Always cancels the share details.
    QCoro::Task<std::optional<ShareDetails>> askShareDetails() override
    {
        asked << QStringLiteral("share details");
        co_return std::nullopt;
    }
};

// canShare over the state's document, run and whether it has a challenge.
bool shareable(const ChallengeScreenState &state)
{
    return canShare(state.document(), state.run(), state.hasChallenge());
}

// A free-mode workspace with its program files over scripted dialogs.
struct Workspace {
    // Order matters: the store folder is built first and destroyed last, after the state and files
    // that write to it. files takes ownership of ui, so the raw pointer stays valid as long as
    // files lives.
    Services services;
    ChallengeScreenState state{freeMode(), {}};
    ScriptedUi *ui = new ScriptedUi;
    ProgramFiles files{state.document(), state.run(), std::unique_ptr<ProgramFilesUi>(ui)};

    // Replaces the whole document.
    void load(const QStringList &lines) { state.document().replaceAll(*program(lines)); }
    QString code() const { return state.document().pythonText(); }
    // Collects the stored names through a coroutine lambda that awaits the listing and appends
    // each name.
    QStringList savedNames() const
    {
        QStringList names;
        auto task = SavedProgramKeeper::list();
        [](QCoro::Task<std::vector<SavedProgram>> &listed, QStringList &into) -> QCoro::Task<> {
            const std::vector<SavedProgram> programs = co_await listed;
            for (const SavedProgram &program : programs)
                into << program.name;
        }(task, names);
        names.sort(); // programs saved within one millisecond may list either way
        return names;
    }
    void runToEnd()
    {
        // The spy is set up before runFree so that a run ending quickly is still caught.
        QSignalSpy ended(&state.run(), &RunController::runEnded);
        state.run().runFree();
        QVERIFY(ended.wait(patience));
    }
};

// Waits for a flow and fails the test on anything it threw.
void complete(QCoro::Task<> task)
{
    // Fails the test if the flow does not finish.
    QVERIFY(keeper_test::finish(task));
    QString thrown;
    // Awaiting the finished task again gives back its exception, if it threw one. The lambda turns
    // it into text so the comparison below shows the error's message.
    [](QCoro::Task<> &done, QString &into) -> QCoro::Task<> {
        try {
            co_await done;
        } catch (const std::exception &error) {
            into = QString::fromUtf8(error.what());
        }
    }(task, thrown);
    QCOMPARE(thrown, QString());
}

// The confirmation as ScriptedUi records it when a save would replace a program named "A".
const QString overwriteQuestion =
    QStringLiteral("¿Reemplazar? | Ya tienes un programa guardado como \"A\" — se reemplazará. | Reemplazar");
const QString invalidFile = QStringLiteral("Ese archivo no es un programa válido de Zemarill.");
const QString unreadableStore = QStringLiteral("No se pudieron leer tus programas guardados.");

// The confirmation recorded before a load replaces the workspace with the named program.
QString replaceQuestion(const QString &name)
{
    return QStringLiteral("¿Reemplazar el lienzo? | Vas a cargar \"") + name
        + QStringLiteral("\" — el lienzo actual se perderá si no lo guardaste. | Cargar");
}

} // namespace

class TestProgramFiles : public QObject {
    Q_OBJECT
private slots:
    // Fixes the local time for every test, so formatted times and stored timestamps don't depend
    // on the machine.
    void initTestCase() { keeper_test::useMadridTime(); }

    // Rows show a run of spaces becoming one underscore, trimming done first, signs dropped and
    // hyphens kept; a name of emoji only leaves an empty stem.
    void fileSafeNameKeepsOnlyTheSafeLetters_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("stem");
        QTest::newRow("accents kept, the sign dropped") << QStringLiteral("Mi espiral ñandú!") << QStringLiteral("Mi_espiral_ñandú");
        QTest::newRow("emoji only") << QStringLiteral("🐢🌀") << QString();
        QTest::newRow("a run of spaces") << QStringLiteral("a  b") << QStringLiteral("a_b");
        QTest::newRow("trimmed first") << QStringLiteral("  hola mundo \t") << QStringLiteral("hola_mundo");
        QTest::newRow("underscores and hyphens") << QStringLiteral("v-2_final") << QStringLiteral("v-2_final");
        // Only a and Ñ remain; Ç, ü, ö and the slash, colon and star are all dropped.
        QTest::newRow("letters outside the set") << QStringLiteral("Ça/ü:ö*Ñ") << QStringLiteral("aÑ");
        // Dropping "!" leaves one run of spaces, hence a single underscore, not two.
        QTest::newRow("a dropped sign between spaces") << QStringLiteral("a ! b") << QStringLiteral("a_b");
    }

    void fileSafeNameKeepsOnlyTheSafeLetters()
    {
        QFETCH(QString, name);
        QFETCH(QString, stem);
        QCOMPARE(ProgramFiles::fileSafeName(name), stem);
    }

    // The shown time is day/month and a 24-hour time, zero-padded, with no year.
    void formatSavedAtShowsDayMonthAndTime_data()
    {
        QTest::addColumn<QDateTime>("time");
        QTest::addColumn<QString>("shown");
        QTest::newRow("single digits padded") << keeper_test::madrid(2026, 3, 5, 9, 7) << QStringLiteral("05/03 09:07");
        QTest::newRow("midnight") << keeper_test::madrid(2026, 12, 31, 0, 0) << QStringLiteral("31/12 00:00");
        QTest::newRow("no year, 24 hours") << keeper_test::madrid(1999, 11, 20, 23, 59) << QStringLiteral("20/11 23:59");
    }

    void formatSavedAtShowsDayMonthAndTime()
    {
        QFETCH(QDateTime, time);
        QFETCH(QString, shown);
        QCOMPARE(ProgramFiles::formatSavedAt(time), shown);
    }

    void savingAsksForANameAndOnlyAsksBeforeAnOverwrite()
    {
        Workspace workspace;
        // An empty workspace ends at a message, before any name is asked.
        complete(workspace.files.saveProgram());
        QCOMPARE(workspace.ui->messages, QStringList{QStringLiteral("Todavía no hay nada armado para guardar.")});
        QVERIFY(workspace.ui->asked.isEmpty());

        workspace.load({"print({0}) | 'uno'"});
        // Traced: "  A  " is saved as "A", then "a" is saved as a second program. "A " trims to
        // the existing "A", which brings the overwrite question; the confirm queue is empty, so it
        // answers no and nothing is replaced.
        workspace.ui->names = {QStringLiteral("  A  "), QStringLiteral("a"), QStringLiteral("A ")};
        for (int i = 0; i < 3; ++i)
            complete(workspace.files.saveProgram());
        // Trimmed, and a name that differs only in case is another program.
        QCOMPARE(workspace.ui->asked, QStringList({"Guardar programa []", "Guardar programa []", "Guardar programa []",
                                                   overwriteQuestion}));
        QCOMPARE(workspace.savedNames(), QStringList({"A", "a"}));

        // "Cancelar" keeps the saved program; "Reemplazar" leaves one of that name with the new blocks.
        workspace.load({"print({0}) | 'dos'"});
        workspace.ui->names = {QStringLiteral("A"), QStringLiteral("A")};
        // The first save is declined at the overwrite question and says nothing; the second
        // replaces "A".
        workspace.ui->confirms = {false, true};
        workspace.ui->messages.clear();
        complete(workspace.files.saveProgram());
        QCOMPARE(workspace.ui->messages, QStringList());
        complete(workspace.files.saveProgram());
        QCOMPARE(workspace.ui->messages, QStringList{QStringLiteral("Guardado: A")});
        QCOMPARE(workspace.savedNames(), QStringList({"A", "a"}));
        QVERIFY(workspace.services.storedPrograms().contains(QStringLiteral("'dos'")));
        // 'uno' still appears once, in the program "a", while "A" now holds 'dos'.
        QCOMPARE(workspace.services.storedPrograms().count(QStringLiteral("'uno'")), 1);

        // A blank or cancelled name ends it silently.
        workspace.ui->names = {QStringLiteral("   "), std::nullopt};
        workspace.ui->messages.clear();
        complete(workspace.files.saveProgram());
        complete(workspace.files.saveProgram());
        QCOMPARE(workspace.ui->messages, QStringList());

        // A name past the bound is saved cut to it, not refused.
        workspace.ui->names = {QString(5000, u'n')};
        complete(workspace.files.saveProgram());
        // The message and the stored name both carry the cut name of maxProgramNameLength
        // characters.
        QCOMPARE(workspace.ui->messages, QStringList{QStringLiteral("Guardado: ") + QString(maxProgramNameLength, u'n')});
        QVERIFY(workspace.savedNames().contains(QString(maxProgramNameLength, u'n')));
    }

    void openingAsksOnlyOverANonEmptyWorkspace()
    {
        Workspace workspace;
        workspace.load({"print({0}) | 'guardado'"});
        const QString saved = workspace.code();
        workspace.ui->names = {QStringLiteral("mío")};
        complete(workspace.files.saveProgram());
        // The sheet's choice, built from the blocks just saved.
        const SavedProgram program{QStringLiteral("mío"), QDateTime::currentDateTime(),
                                   CodeEngine::workspaceToJson(workspace.state.document().blocks())};

        // With an empty workspace the load asks no replace question; the sheet is the only
        // question.
        workspace.state.document().clear();
        workspace.ui->sheetChoice = OpenChosen{program};
        workspace.ui->asked.clear();
        complete(workspace.files.openProgram());
        QCOMPARE(workspace.ui->asked, QStringList{QStringLiteral("sheet: mío")});
        QCOMPARE(workspace.code(), saved);
        QCOMPARE(workspace.ui->messages.last(), QStringLiteral("Cargado: mío"));

        workspace.load({"print({0}) | 'otro'"});
        workspace.ui->asked.clear();
        // The first open is declined at the replace question and keeps 'otro'. The second reuses
        // the same sheet choice, is accepted and loads the saved program.
        workspace.ui->confirms = {false, true};
        complete(workspace.files.openProgram());
        QCOMPARE(workspace.ui->asked, QStringList({"sheet: mío", replaceQuestion(QStringLiteral("mío"))}));
        QCOMPARE(workspace.code(), QStringLiteral("print('otro')"));
        complete(workspace.files.openProgram());
        QCOMPARE(workspace.code(), saved);

        // "Borrar" deletes at once, without asking.
        workspace.ui->sheetChoice = DeleteChosen{QStringLiteral("mío")};
        workspace.ui->asked.clear();
        complete(workspace.files.openProgram());
        QCOMPARE(workspace.ui->asked, QStringList{QStringLiteral("sheet: mío")});
        QCOMPARE(workspace.savedNames(), QStringList());
    }

    void importReadsAProgramFile()
    {
        Workspace workspace;
        workspace.load({"print({0}) | 'antes'"});
        const QString path = workspace.services.file(QStringLiteral("p.json"),
                                                     programFile(QStringLiteral("  Espiral "), {"print({0}) | 'espiral'"}));
        workspace.services.open->paths = {path};
        // The file's name, trimmed, is offered as the initial name; the answer " Espiral " is
        // stored trimmed as well.
        workspace.ui->names = {QStringLiteral(" Espiral ")};
        workspace.ui->confirms = {true};
        complete(workspace.files.importProgram());
        // The open dialog is asked with its title and the extension "json".
        QCOMPARE(workspace.services.open->asked, QStringList{QStringLiteral("Importar programa json")});
        QCOMPARE(workspace.ui->asked, QStringList({"Importar programa [Espiral]", replaceQuestion("Espiral")}));
        QCOMPARE(workspace.code(), QStringLiteral("print('espiral')"));
        QCOMPARE(workspace.ui->messages, QStringList{QStringLiteral("Importado: Espiral")});
        QCOMPARE(workspace.savedNames(), QStringList{QStringLiteral("Espiral")});

        // "Cancelar" to the workspace question: saved all the same, the workspace kept.
        workspace.load({"print({0}) | 'antes'"});
        workspace.services.open->paths = {path};
        workspace.ui->names = {QStringLiteral("Copia")};
        // The program is still saved, as "Copia", though the workspace is kept; no message is
        // shown.
        workspace.ui->confirms = {false};
        workspace.ui->messages.clear();
        complete(workspace.files.importProgram());
        QCOMPARE(workspace.code(), QStringLiteral("print('antes')"));
        QCOMPARE(workspace.ui->messages, QStringList());
        QCOMPARE(workspace.savedNames(), QStringList({"Copia", "Espiral"}));
    }

    void importRefusesWhatIsNotAProgram_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        // A valid file, used as the base of the size row.
        const QByteArray good = programFile(QStringLiteral("x"), {"print({0}) | 'a'"});
        QTest::newRow("not JSON") << QByteArray("{\"blocks\": [") << invalidFile;
        QTest::newRow("a list at the top") << QByteArray("[]") << invalidFile;
        QTest::newRow("blocks null") << QByteArray("{\"blocks\": null}") << invalidFile;
        QTest::newRow("blocks that do not read") << QByteArray("{\"blocks\": [{\"values\": []}]}") << invalidFile;
        QTest::newRow("malformed UTF-8") << QByteArray("{\"name\": \"\xff\", \"blocks\": []}") << invalidFile;
        // Padding with spaces keeps the JSON valid, so only the size is over maxProgramFileBytes.
        QTest::newRow("a byte over a mebibyte")
            << good + QByteArray(maxProgramFileBytes + 1 - good.size(), ' ') << invalidFile;
        // 201 nested container blocks, each closed properly, so the JSON itself reads.
        QByteArray deep = "{\"blocks\": [";
        for (int i = 0; i < 201; ++i)
            deep += "{\"def\": {\"template\": \"if {0}:\", \"isContainer\": true}, \"children\": [";
        deep += QByteArray("]}").repeated(201) + "]}";
        QTest::newRow("201 blocks deep") << deep << invalidFile;
        // A thousand unclosed brackets: both too deep and not complete JSON.
        QTest::newRow("brackets a thousand deep") << QByteArray("{\"blocks\": ") + QByteArray("[").repeated(1000)
                                                     << invalidFile;
    }

    // Whatever the reason, a refused file gives one message and asks nothing. The workspace stays
    // as it was and nothing is saved.
    void importRefusesWhatIsNotAProgram()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        Workspace workspace;
        workspace.load({"print({0}) | 'antes'"});
        workspace.services.open->paths = {workspace.services.file(QStringLiteral("f.json"), bytes)};
        complete(workspace.files.importProgram());
        QCOMPARE(workspace.ui->messages, QStringList{message});
        QVERIFY(workspace.ui->asked.isEmpty());
        QCOMPARE(workspace.code(), QStringLiteral("print('antes')"));
        QCOMPARE(workspace.savedNames(), QStringList());
    }

    void importEndsQuietlyOrTellsWhyWithoutAFile()
    {
        Workspace workspace;
        // With no scripted path the open dialog cancels, which ends the flow without a message.
        complete(workspace.files.importProgram()); // cancelled
        QCOMPARE(workspace.ui->messages, QStringList());
        workspace.services.open->paths = {workspace.services.store.filePath(QStringLiteral("no-existe.json"))};
        // A path that does not exist gives the read message; a failing dialog then gives the
        // dialog message.
        complete(workspace.files.importProgram());
        workspace.services.open->fails = true;
        complete(workspace.files.importProgram());
        QCOMPARE(workspace.ui->messages, QStringList({"No se pudo leer ese archivo.",
                                                      "No se pudo abrir el explorador de archivos."}));
    }

#ifdef Q_OS_LINUX
    // A named pipe chosen in the dialog is refused at once rather than waited on.
    void importRefusesANamedPipe()
    {
        Workspace workspace;
        const QString pipe = workspace.services.store.filePath(QStringLiteral("tubo.json"));
        // mkfifo returns 0 once the pipe exists at that path.
        QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        workspace.services.open->paths = {pipe};
        complete(workspace.files.importProgram());
        QCOMPARE(workspace.ui->messages, QStringList{"No se pudo leer ese archivo."});
        QVERIFY(workspace.ui->asked.isEmpty());
    }
#endif

    void aFileOfUnknownBlocksLoadsAndFailsWhenRun()
    {
        Workspace workspace;
        // The name is only spaces, so the name question offers the default shown below. The
        // template is unknown, but it still loads as text.
        QByteArray bytes = R"json({"name": "   ", "blocks": [{"def": {"template": "bailar()"}}]})json";
        workspace.services.open->paths = {workspace.services.file(QStringLiteral("u.json"), bytes)};
        workspace.ui->names = {QStringLiteral("Programa importado")};
        complete(workspace.files.importProgram());
        // The workspace was empty, so there is no replace question.
        QCOMPARE(workspace.ui->asked, QStringList{QStringLiteral("Importar programa [Programa importado]")});
        QCOMPARE(workspace.code(), QStringLiteral("bailar()"));
        workspace.runToEnd();
        const TerminalLines &terminal = workspace.state.run().terminal();
        // The run's last terminal line is an error naming the unknown block.
        const TermLine last = terminal.at(terminal.size() - 1);
        QCOMPARE(last.kind, TermLineKind::error);
        QVERIFY2(last.text.contains(QStringLiteral("bailar()")), qPrintable(last.text));
    }

    void exportWritesTheProgramFileThroughTheSaveDialog()
    {
        Workspace workspace;
        const SavedProgram program{QStringLiteral("Mi espiral ñandú!"), keeper_test::madrid(2026, 3, 11, 14, 5),
                                   blocksOf({"print({0}) | 'ñ'"})};
        complete(workspace.files.shareProgram(program));
        FakeSaveDialog &dialog = *workspace.services.save;
        QCOMPARE(dialog.title, QStringLiteral("Guardar programa de Zemarill"));
        // The suggested name is fileSafeName of the program's name followed by ".zemarill.json".
        QCOMPARE(dialog.suggestedName, QStringLiteral("Mi_espiral_ñandú.zemarill.json"));
        QCOMPARE(dialog.written, programFileBytes(program.toJson()));
        // The file starts with the name and then savedAt to the millisecond; nothing follows the
        // closing brace.
        QVERIFY(dialog.written.startsWith("{\n  \"name\": \"Mi espiral ñandú!\",\n  \"savedAt\": \"2026-03-11T14:05:00.000\""));
        QVERIFY(!dialog.written.endsWith('\n'));
        QCOMPARE(workspace.ui->messages, QStringList{QStringLiteral("Guardado: /elegido/Mi_espiral_ñandú.zemarill.json")});

        // An emoji name suggests only the extension; a cancel says nothing; a failure says so.
        dialog.answer = FakeSaveDialog::Answer::cancel;
        complete(workspace.files.shareProgram(SavedProgram{QStringLiteral("🐢"), program.savedAt, {}}));
        QCOMPARE(dialog.suggestedName, QStringLiteral(".zemarill.json"));
        dialog.answer = FakeSaveDialog::Answer::fail;
        complete(workspace.files.shareProgram(program));
        // The cancel added no message and the failure added one.
        QCOMPARE(workspace.ui->messages.size(), 2);
        QCOMPARE(workspace.ui->messages.last(), QStringLiteral("No se pudo guardar el archivo."));

        // The sheet's "Compartir" exports.
        dialog.answer = FakeSaveDialog::Answer::choose;
        // sheetChoice is empty, so the sheet only records its share callback and then closes.
        complete(workspace.files.openProgram());
        QVERIFY(workspace.ui->share);
        workspace.ui->share(program);
        QCOMPARE(workspace.ui->messages.last(), QStringLiteral("Guardado: /elegido/Mi_espiral_ñandú.zemarill.json"));
    }

    void anUnreadableStoreIsToldAndNeverOverwritten()
    {
        Workspace workspace;
        // Puts text in the store that does not read as saved programs.
        QVERIFY(SettingsStore::shared().setString(QStringLiteral("zemarill_saved_programs"), QStringLiteral("{roto")));
        workspace.load({"print({0}) | 'a'"});
        workspace.ui->names = {QStringLiteral("A"), QStringLiteral("B")};
        // Save, open and import each report the unreadable store once, and none of them writes
        // over it.
        complete(workspace.files.saveProgram());
        complete(workspace.files.openProgram());
        workspace.services.open->paths = {workspace.services.file(QStringLiteral("p.json"), programFile("B", {"pass"}))};
        complete(workspace.files.importProgram());
        QCOMPARE(workspace.ui->messages, QStringList({unreadableStore, unreadableStore, unreadableStore}));
        // The store still holds the text written at the start.
        QCOMPARE(workspace.services.storedPrograms(), QStringLiteral("\"{roto\""));
        QCOMPARE(workspace.code(), QStringLiteral("print('a')"));
    }

    void aSavedProgramWhoseBlocksNoLongerReadLeavesTheWorkspace()
    {
        Workspace workspace;
        workspace.load({"print({0}) | 'a'"});
        workspace.ui->sheetChoice = OpenChosen{SavedProgram{QStringLiteral("viejo"), QDateTime::currentDateTime(),
                                                            Json::parse(R"([{"def": 3}])")}};
        // The replace question is accepted, yet the workspace stays as it was.
        workspace.ui->confirms = {true};
        complete(workspace.files.openProgram());
        QCOMPARE(workspace.code(), QStringLiteral("print('a')"));
        QCOMPARE(workspace.ui->messages, QStringList{unreadableStore});
    }

    void loadingEndsARunThatIsUnderWay_data()
    {
        QTest::addColumn<QStringList>("running");
        QTest::addColumn<bool>("waitsForInput");
        // Two runs that stay under way: one waits on input, the other loops forever.
        QTest::newRow("waiting for input") << QStringList{"{0} = input({1}) | a | '?'", "print({0}) | a"} << true;
        QTest::newRow("walking a loop")
            << QStringList{"{0} = {1} | i | 0", "while {0}: | True", "  {0} += {1} | i | 1"} << false;
    }

    void loadingEndsARunThatIsUnderWay()
    {
        QFETCH(QStringList, running);
        QFETCH(bool, waitsForInput);
        Workspace workspace;
        workspace.load(running);
        QSignalSpy ended(&workspace.state.run(), &RunController::runEnded);
        workspace.state.run().runFree();
        if (waitsForInput)
            QTRY_VERIFY_WITH_TIMEOUT(workspace.state.run().inputPrompt().has_value(), patience);
        else
            QTest::qWait(50); // into the loop, which shows nothing outside
        // Loading clears the input prompt and leaves the terminal view, and the run it interrupts
        // then ends.
        QVERIFY(workspace.files.loadWorkspaceFromBlocks(blocksOf({"print({0}) | 'nuevo'"})));
        QCOMPARE(workspace.code(), QStringLiteral("print('nuevo')"));
        QVERIFY(!workspace.state.run().inputPrompt());
        QVERIFY(!workspace.state.consoleFlags().terminalView);
        QVERIFY(ended.wait(patience));
        QVERIFY(!workspace.state.runFlags().isRunning);
        // The emptied terminal gets nothing of the ended run, not even its end line.
        QVERIFY(workspace.state.run().terminal().isEmpty());
        // "Ejecutar" works again.
        workspace.runToEnd();
        QCOMPARE(workspace.state.run().terminal().at(0).text, QStringLiteral("nuevo"));
    }

    // Sharing follows a run without output of the current document: editing clears it, as does a
    // load that empties the terminal. A run of print(y) leaves it off, and a screen with a
    // challenge never allows it.
    void theShareButtonFollowsTheLastCleanRun()
    {
        Workspace workspace;
        QVERIFY(!shareable(workspace.state));
        workspace.load({"{0} = {1} | x | 1"}); // prints nothing
        workspace.runToEnd();
        QVERIFY(shareable(workspace.state));
        QVERIFY(workspace.state.barState().canShare);

        workspace.load({"{0} = {1} | x | 2"});
        QVERIFY(!shareable(workspace.state));
        workspace.runToEnd();
        QVERIFY(shareable(workspace.state));
        QVERIFY(workspace.files.loadWorkspaceFromBlocks(blocksOf({"{0} = {1} | x | 2"})));
        // The loaded blocks are the same as the ones just run, yet share turns off.
        QVERIFY(!shareable(workspace.state)); // the terminal was emptied

        workspace.load({"print({0}) | y"});
        workspace.runToEnd();
        QVERIFY(!shareable(workspace.state));

        ChallengeOpening challenge = freeMode();
        // Even an empty challenge makes the state count as having one.
        challenge.challenge = std::make_shared<const Challenge>();
        ChallengeScreenState withChallenge(challenge, {});
        withChallenge.document().replaceAll(*program({"{0} = {1} | x | 1"}));
        QSignalSpy ended(&withChallenge.run(), &RunController::runEnded);
        withChallenge.run().runFree();
        QVERIFY(ended.wait(patience));
        QVERIFY(!shareable(withChallenge));
    }

    void aGuestIsAskedToSignInToShare()
    {
        Workspace workspace;
        // No user is signed in.
        QVERIFY(!AuthManager::instance().user().value());
        complete(workspace.files.shareToCommunity());
        QCOMPARE(workspace.ui->messages, QStringList{QStringLiteral("Inicia sesión para compartir retos con la comunidad.")});
        QVERIFY(workspace.ui->asked.isEmpty());
    }

    void aClosedScreenHearsNothingMore()
    {
        Workspace workspace;
        workspace.load({"print({0}) | 'a'"});
        workspace.ui->names = {QStringLiteral("A")};
        // Reported as closed: the save writes nothing and shows nothing, though a name is queued.
        workspace.ui->shown = false;
        complete(workspace.files.saveProgram());
        QCOMPARE(workspace.savedNames(), QStringList());
        QCOMPARE(workspace.ui->messages, QStringList());
    }
};

QTEST_MAIN(TestProgramFiles)
#include "test_program_files.moc"
