/*
 * Runs the free-mode program flows as coroutines that alternate between the saved-program store,
 * the file dialogs and the ProgramFilesUi questions, then apply the result to the
 * WorkspaceDocument and the RunController. Most flows take a QPointer to this object before their
 * first wait and test stillOpen after it, so a flow whose object was destroyed or whose screen
 * closed returns without touching members. Saving and importing share askCleanName and
 * saveAfterAsking, while opening and importing both end in confirmReplaceWorkspaceIfNeeded and
 * loadWorkspaceFromBlocks. openProgram starts the chosen follow-up flow and does not await it.
 */
#include "ui/screens/challenge/files/program_files.h"

#include "engine/program/code_engine.h"
#include "models/program_file.h"
#include "services/auth_manager.h"
#include "services/cloud_services.h"
#include "services/file_opening.h"
#include "services/file_saving.h"
#include "editor/workspace_document.h"
#include "ui/screens/challenge/run/run_controller.h"

#include <QRegularExpression>

#include <algorithm>
#include <exception>

namespace zemarill {
namespace {

// Shown for any failure to list, remove or decode stored programs, and also when
// loadWorkspaceFromBlocks cannot parse a block list.
const QString unreadableStore = QStringLiteral("No se pudieron leer tus programas guardados.");
const QString invalidFile = QStringLiteral("Ese archivo no es un programa válido de Zemarill.");

// Allow-list for fileSafeName: every other character, including dots and slashes, is dropped, so
// the stem never carries a path separator or an extension of its own.
bool isFileSafe(QChar c)
{
    static const QString accented = QStringLiteral("áéíóúÁÉÍÓÚñÑ");
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z') || (u >= u'0' && u <= u'9') || u == u' '
        || u == u'_' || u == u'-' || accented.contains(c);
}

// Wraps a name in straight double quotes for the confirmation texts.
QString quoted(const QString &name)
{
    return u'"' + name + u'"';
}

// The block definitions a shared program uses, each once, in reading order.
std::vector<BlockDefPtr> distinctDefinitions(const BlockList &blocks)
{
    // Deduplicates by paletteKey, not by pointer, so two blocks whose definitions share a key
    // count once and the first one met is kept. keys.contains is a linear scan.
    std::vector<BlockDefPtr> defs;
    QStringList keys;
    for (const PlacedBlockPtr &block : CodeEngine::flattenAll(blocks)) {
        const QString key = block->def()->paletteKey();
        if (!keys.contains(key)) {
            keys << key;
            defs.push_back(block->def());
        }
    }
    return defs;
}

// Keeps only lines of kind output, in terminal order. For example, output "3", error "x", output
// "4" gives "3", "4".
QStringList outputTexts(const TerminalLines &terminal)
{
    QStringList texts;
    for (qsizetype i = 0; i < terminal.size(); ++i) {
        if (const TermLine line = terminal.at(i); line.kind == TermLineKind::output)
            texts << line.text;
    }
    return texts;
}

} // namespace

// Every task below is named before it is awaited: GCC 12 mishandles temporaries that live across
// the suspension of a co_await expression.

ProgramFiles::ProgramFiles(WorkspaceDocument &document, RunController &run, std::unique_ptr<ProgramFilesUi> ui,
                           QObject *parent)
    : QObject(parent), m_document(document), m_run(run), m_ui(std::move(ui))
{
}

ProgramFiles::~ProgramFiles() = default;

// The QPointer is tested first, because once this object is deleted m_ui must not be reached. Only
// then is the UI asked whether the screen is shown.
bool ProgramFiles::stillOpen(const QPointer<ProgramFiles> &self)
{
    return self && self->m_ui->isShown();
}

// A throwing listing becomes an empty optional after the message, so callers only test the
// optional.
QCoro::Task<std::optional<std::vector<SavedProgram>>> ProgramFiles::readSaved()
{
    try {
        QCoro::Task<std::vector<SavedProgram>> listing = SavedProgramKeeper::list();
        co_return co_await listing;
    } catch (const std::exception &) {
        m_ui->showMessage(unreadableStore);
        co_return std::nullopt;
    }
}

// An empty document stops before any dialog. Otherwise the cleaned name goes to saveAfterAsking,
// and "Guardado" appears only when that succeeded and the screen is still open.
QCoro::Task<> ProgramFiles::saveProgram()
{
    if (m_document.isEmpty()) {
        m_ui->showMessage(QStringLiteral("Todavía no hay nada armado para guardar."));
        co_return;
    }
    const QPointer<ProgramFiles> self(this);
    QCoro::Task<std::optional<QString>> asking = askCleanName(QStringLiteral("Guardar programa"));
    const std::optional<QString> name = co_await asking;
    if (!name)
        co_return;
    QCoro::Task<bool> saving = saveAfterAsking(*name, std::nullopt);
    const bool saved = co_await saving;
    if (saved && stillOpen(self))
        m_ui->showMessage(QStringLiteral("Guardado: ") + *name);
}

// Given blocks (import) are stored as they are. With none (save), the workspace is turned into
// JSON only after the overwrite question, so edits made while the dialog was open are included.
QCoro::Task<bool> ProgramFiles::saveAfterAsking(QString name, std::optional<Json> blocks)
{
    const QPointer<ProgramFiles> self(this);
    bool goAhead = false;
    // confirmOverwriteIfNeeded lets listing exceptions through; here they mean nothing is saved
    // and the learner sees the unreadable message.
    try {
        QCoro::Task<bool> asking = confirmOverwriteIfNeeded(name);
        goAhead = co_await asking;
    } catch (const std::exception &) {
        if (stillOpen(self))
            m_ui->showMessage(unreadableStore);
        co_return false;
    }
    // A closed screen and a declined overwrite both answer false without a message.
    if (!stillOpen(self) || !goAhead)
        co_return false;
    // Without blocks of its own, the workspace as it is once the questions are answered.
    Json saved = blocks ? std::move(*blocks) : CodeEngine::workspaceToJson(m_document.blocks());
    // A ContentError from the store is reported as unreadable programs; any other exception as a
    // failed save.
    try {
        QCoro::Task<> saving = SavedProgramKeeper::save(name, std::move(saved));
        co_await saving;
    } catch (const ContentError &) {
        m_ui->showMessage(unreadableStore);
        co_return false;
    } catch (const std::exception &) {
        m_ui->showMessage(QStringLiteral("No se pudo guardar el programa."));
        co_return false;
    }
    co_return true;
}

QCoro::Task<> ProgramFiles::openProgram()
{
    const QPointer<ProgramFiles> self(this);
    QCoro::Task<std::optional<std::vector<SavedProgram>>> reading = readSaved();
    std::optional<std::vector<SavedProgram>> programs = co_await reading;
    if (!programs)
        co_return;
    // Captures only the QPointer, so a "Compartir" click after this object is gone does nothing.
    // The export runs as its own flow while the sheet stays open.
    std::function<void(const SavedProgram &)> share = [self](const SavedProgram &program) {
        if (stillOpen(self))
            self->shareProgram(program);
    };
    // programs is moved into the sheet and not read again here.
    QCoro::Task<std::optional<SavedProgramsChoice>> choosing = m_ui->chooseSavedProgram(std::move(*programs), std::move(share));
    const std::optional<SavedProgramsChoice> choice = co_await choosing;
    if (!stillOpen(self) || !choice)
        co_return;
    // Each choice goes on in a flow of its own, so that no wait sits in a branch of this one.
    if (std::holds_alternative<ImportChosen>(*choice))
        importProgram();
    else if (const auto *deleted = std::get_if<DeleteChosen>(&*choice))
        deleteSaved(deleted->name);
    else
        openSaved(std::get<OpenChosen>(*choice).program);
}

// Success shows nothing; a failed removal shows the unreadable message.
QCoro::Task<> ProgramFiles::deleteSaved(QString name)
{
    try {
        QCoro::Task<> removing = SavedProgramKeeper::remove(name);
        co_await removing;
    } catch (const std::exception &) {
        m_ui->showMessage(unreadableStore);
    }
}

// Loads the stored blocks only when the workspace is empty or the learner agrees.
// loadWorkspaceFromBlocks reports its own failure, so "Cargado" appears only after a load that
// worked.
QCoro::Task<> ProgramFiles::openSaved(SavedProgram program)
{
    const QPointer<ProgramFiles> self(this);
    QCoro::Task<bool> asking = confirmReplaceWorkspaceIfNeeded(program.name);
    const bool replace = co_await asking;
    if (stillOpen(self) && replace && loadWorkspaceFromBlocks(program.blocks))
        m_ui->showMessage(QStringLiteral("Cargado: ") + program.name);
}

// The file's program is stored under the chosen name before the replace question, so declining to
// load it still leaves it among the saved programs.
QCoro::Task<> ProgramFiles::importProgram()
{
    const QPointer<ProgramFiles> self(this);
    std::optional<QString> path;
    // chooseOpenPath is called without a wait; if it throws, the flow ends after the message. A
    // null path means the learner cancelled, and nothing is shown.
    try {
        path = openBackend().chooseOpenPath(QStringLiteral("Importar programa"), QStringLiteral("json"));
    } catch (const std::exception &) {
        if (stillOpen(self))
            m_ui->showMessage(QStringLiteral("No se pudo abrir el explorador de archivos."));
        co_return;
    }
    if (!path || !stillOpen(self))
        co_return;
    const FileRead read = readFileAtMost(*path, maxProgramFileBytes);
    // An unreadable file gets its own message. Any outcome other than read, together with bytes
    // that readProgramFile rejects, falls to invalidFile.
    if (read.outcome == FileRead::Outcome::unreadable) {
        m_ui->showMessage(QStringLiteral("No se pudo leer ese archivo."));
        co_return;
    }
    const std::optional<ProgramFileContents> contents =
        read.outcome == FileRead::Outcome::read ? readProgramFile(read.bytes) : std::nullopt;
    if (!contents) {
        m_ui->showMessage(invalidFile);
        co_return;
    }
    QCoro::Task<std::optional<QString>> asking = askCleanName(QStringLiteral("Importar programa"), contents->proposedName);
    const std::optional<QString> name = co_await asking;
    if (!name)
        co_return;
    // contents is const, so its blocks are copied here; the same blocks are loaded again after the
    // replace question.
    QCoro::Task<bool> saving = saveAfterAsking(*name, contents->blocks);
    const bool saved = co_await saving;
    if (!saved || !stillOpen(self))
        co_return;
    QCoro::Task<bool> replacing = confirmReplaceWorkspaceIfNeeded(*name);
    const bool replace = co_await replacing;
    if (stillOpen(self) && replace && loadWorkspaceFromBlocks(contents->blocks))
        m_ui->showMessage(QStringLiteral("Importado: ") + *name);
}

// Exports the program's JSON under fileSafeName plus ".zemarill.json". For example, " Mi  espiral!
// " gives "Mi_espiral.zemarill.json". A dialog closed without a path shows nothing.
QCoro::Task<> ProgramFiles::shareProgram(SavedProgram program)
{
    const QPointer<ProgramFiles> self(this);
    std::optional<QString> path;
    try {
        QCoro::Task<std::optional<QString>> saving = saveBytesToChosenPath(
            programFileBytes(program.toJson()), fileSafeName(program.name) + QStringLiteral(".zemarill.json"),
            QStringLiteral("Guardar programa de Zemarill"));
        path = co_await saving;
    } catch (const std::exception &) {
        if (stillOpen(self))
            m_ui->showMessage(QStringLiteral("No se pudo guardar el archivo."));
        co_return;
    }
    if (path && stillOpen(self))
        m_ui->showMessage(QStringLiteral("Guardado: ") + *path);
}

QCoro::Task<> ProgramFiles::shareToCommunity()
{
    // Without a signed-in user, nothing is asked.
    if (!AuthManager::instance().user().value()) {
        m_ui->showMessage(QStringLiteral("Inicia sesión para compartir retos con la comunidad."));
        co_return;
    }
    const QPointer<ProgramFiles> self(this);
    QCoro::Task<std::optional<ShareDetails>> asking = askShareDetails();
    const std::optional<ShareDetails> details = co_await asking;
    if (!stillOpen(self) || !details)
        co_return;
    // A reference into the document, read once the details dialog has closed, so the published
    // program is the workspace at that moment.
    const BlockList &blocks = m_document.blocks();
    try {
        // Sends the trimmed details, the terminal's output lines, each distinct block definition
        // and the engine's community points for the current blocks. A failure shows the
        // exception's text after the message.
        QCoro::Task<> publishing =
            CommunityService::publish(details->description, outputTexts(m_run.terminal()),
                                      distinctDefinitions(blocks), CodeEngine::communityPoints(blocks), details->title);
        co_await publishing;
    } catch (const std::exception &error) {
        if (stillOpen(self))
            m_ui->showMessage(QStringLiteral("No se pudo compartir el reto: ") + QString::fromUtf8(error.what()));
        co_return;
    }
    if (stillOpen(self))
        m_ui->showMessage(QStringLiteral("¡Reto compartido con la comunidad!"));
}

QCoro::Task<std::optional<QString>> ProgramFiles::askProgramName(QString title, QString initial)
{
    return m_ui->askName(std::move(title), std::move(initial));
}

// programName cleans the typed text. A name that cleans to empty answers none, like a cancel, with
// no message.
QCoro::Task<std::optional<QString>> ProgramFiles::askCleanName(QString title, QString initial)
{
    const QPointer<ProgramFiles> self(this);
    QCoro::Task<std::optional<QString>> asking = askProgramName(std::move(title), std::move(initial));
    const std::optional<QString> typed = co_await asking;
    if (!stillOpen(self) || !typed)
        co_return std::nullopt;
    QString name = programName(*typed);
    if (name.isEmpty())
        co_return std::nullopt;
    co_return name;
}

// Exact name comparison against the stored list. A new name answers true without a dialog, and
// listing exceptions reach the caller.
QCoro::Task<bool> ProgramFiles::confirmOverwriteIfNeeded(QString name)
{
    QCoro::Task<std::vector<SavedProgram>> listing = SavedProgramKeeper::list();
    const std::vector<SavedProgram> programs = co_await listing;
    if (std::none_of(programs.begin(), programs.end(), [&name](const SavedProgram &p) { return p.name == name; }))
        co_return true;
    QCoro::Task<bool> asking = m_ui->confirm(
        QStringLiteral("¿Reemplazar?"),
        QStringLiteral("Ya tienes un programa guardado como ") + quoted(name) + QStringLiteral(" — se reemplazará."),
        QStringLiteral("Reemplazar"));
    co_return co_await asking;
}

QCoro::Task<bool> ProgramFiles::confirmReplaceWorkspaceIfNeeded(QString name)
{
    // An empty document has nothing to lose, so no question is asked.
    if (m_document.isEmpty())
        co_return true;
    QCoro::Task<bool> asking = m_ui->confirm(
        QStringLiteral("¿Reemplazar el lienzo?"),
        QStringLiteral("Vas a cargar ") + quoted(name) + QStringLiteral(" — el lienzo actual se perderá si no lo guardaste."),
        QStringLiteral("Cargar"));
    co_return co_await asking;
}

QCoro::Task<std::optional<ShareDetails>> ProgramFiles::askShareDetails()
{
    return m_ui->askShareDetails();
}

bool ProgramFiles::loadWorkspaceFromBlocks(const Json &blocks)
{
    // Parsing comes first, so a list that fails leaves both the run and the document untouched.
    BlockList loaded;
    try {
        loaded = CodeEngine::workspaceFromJson(blocks);
    } catch (const std::exception &) {
        m_ui->showMessage(unreadableStore);
        return false;
    }
    // A run waiting for input would otherwise wait for good once its prompt is dropped.
    m_run.endRun();
    m_document.replaceAll(std::move(loaded));
    // The terminal is emptied after the replace, which also makes canShare false until the program
    // is run again.
    m_run.clearTerminal();
    return true;
}

// Filtering happens before spaces collapse, so spaces that meet once a character is dropped merge
// too: "a ! b" gives "a_b". A name with no kept characters gives an empty stem.
QString ProgramFiles::fileSafeName(const QString &name)
{
    static const QRegularExpression spaces(QStringLiteral(" +"));
    QString kept;
    for (const QChar c : name.trimmed()) {
        if (isFileSafe(c))
            kept += c;
    }
    return kept.replace(spaces, QStringLiteral("_"));
}

QString ProgramFiles::formatSavedAt(const QDateTime &time)
{
    // Converted to local time before the day, month, hour and minute are taken; the hour is on the
    // 24-hour clock.
    const QDateTime local = time.toLocalTime();
    return pad2(local.date().day()) + u'/' + pad2(local.date().month()) + u' ' + pad2(local.time().hour()) + u':'
        + pad2(local.time().minute());
}

// Only one-character results get a leading zero: 7 gives "07", 12 stays "12", and -5 stays "-5".
QString ProgramFiles::pad2(int number)
{
    const QString digits = QString::number(number);
    return digits.size() == 1 ? u'0' + digits : digits;
}

bool canShare(const WorkspaceDocument &document, const RunController &run, bool hasChallenge)
{
    // A run's error is only ever its end line, the last one: the terminal is emptied when a run starts.
    const TerminalLines &terminal = run.terminal();
    // Any of these conditions refuses at once. Otherwise sharing depends on plain text equality
    // between the last run's code and the document's current Python, so any edit after running
    // turns sharing off until the next run.
    if (hasChallenge || run.isRunning() || terminal.isEmpty() || terminal.at(terminal.size() - 1).kind == TermLineKind::error)
        return false;
    return run.lastRunCode() == document.pythonText();
}

} // namespace zemarill
