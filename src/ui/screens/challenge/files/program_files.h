#pragma once

#include "engine/base/json_fields.h"
#include "services/saved_programs.h"
#include "ui/screens/challenge/files/program_files_ui.h"

#include <QCoroTask>
#include <QDateTime>
#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>
#include <optional>

namespace zemarill {

class RunController;
class WorkspaceDocument;

// Keeping programs in free mode, without widgets: saving the workspace by name, the sheet of saved
// programs with opening, deleting and exporting, importing a program file, and the community
// share. The flows run on after their caller returns; each stops silently once the screen is
// closed or this object is gone.
class ProgramFiles : public QObject {
    Q_OBJECT
public:
    ProgramFiles(WorkspaceDocument &document, RunController &run, std::unique_ptr<ProgramFilesUi> ui,
                 QObject *parent = nullptr);
    ~ProgramFiles() override;

    QCoro::Task<> saveProgram();
    QCoro::Task<> openProgram();
    QCoro::Task<> importProgram();
    // Export: the program as a file, through the save dialog.
    QCoro::Task<> shareProgram(SavedProgram program);
    QCoro::Task<> shareToCommunity();

    QCoro::Task<std::optional<QString>> askProgramName(QString title, QString initial = {});
    // Throw ContentError when the saved programs cannot be read.
    QCoro::Task<bool> confirmOverwriteIfNeeded(QString name);
    QCoro::Task<bool> confirmReplaceWorkspaceIfNeeded(QString name);
    QCoro::Task<std::optional<ShareDetails>> askShareDetails();
    // Replaces the workspace, ending any run first; a list that does not read leaves the workspace
    // as it was, tells the learner and answers false.
    bool loadWorkspaceFromBlocks(const Json &blocks);

    // The file-name stem: trimmed, only ASCII letters and digits, Spanish accented vowels and ñ,
    // spaces, "_" and "-" kept, each run of spaces one "_".
    static QString fileSafeName(const QString &name);
    // "dd/MM HH:mm", without the year.
    static QString formatSavedAt(const QDateTime &time);
    static QString pad2(int number);

private:
    static bool stillOpen(const QPointer<ProgramFiles> &self);
    // The name typed in the dialog, cleaned; none when the learner cancels or types no name, or
    // when the screen has gone meanwhile.
    QCoro::Task<std::optional<QString>> askCleanName(QString title, QString initial = {});
    // The stored programs, or none after telling the learner they cannot be read.
    QCoro::Task<std::optional<std::vector<SavedProgram>>> readSaved();
    QCoro::Task<> deleteSaved(QString name);
    // The program chosen in the sheet, once the learner agrees to lose the workspace.
    QCoro::Task<> openSaved(SavedProgram program);
    // Saves blocks, or the workspace, after the overwrite question; false when the learner declined
    // or the store failed.
    QCoro::Task<bool> saveAfterAsking(QString name, std::optional<Json> blocks);

    WorkspaceDocument &m_document;
    RunController &m_run;
    std::unique_ptr<ProgramFilesUi> m_ui;
};

// The share button's rule: no challenge, no run, a terminal with lines and none an error, and the
// workspace as it was when the last run started.
bool canShare(const WorkspaceDocument &document, const RunController &run, bool hasChallenge);

} // namespace zemarill
