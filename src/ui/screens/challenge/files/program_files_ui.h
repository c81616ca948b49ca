#pragma once

#include "services/saved_programs.h"

#include <QCoroTask>
#include <QString>

#include <functional>
#include <optional>
#include <variant>
#include <vector>

namespace zemarill {

// What the sheet of saved programs closed with: the import entry, a program's "Borrar", or a
// program's entry itself.
struct ImportChosen {};
struct DeleteChosen {
    QString name;
};
struct OpenChosen {
    SavedProgram program;
};
using SavedProgramsChoice = std::variant<ImportChosen, DeleteChosen, OpenChosen>;

// The community share's details, both trimmed; the title is never empty.
struct ShareDetails {
    QString title;
    QString description;
};

// The dialogs, the sheet and the messages that keeping programs shows: the kit's overlays in the
// application (program_files_dialogs.h), a script in tests. Every wait ends with an answer, or
// none when the learner closed it some other way.
class ProgramFilesUi {
public:
    virtual ~ProgramFilesUi() = default;

    // Whether the workspace screen is still open; a flow that waited stops silently once it is not.
    virtual bool isShown() const = 0;
    virtual void showMessage(const QString &text) = 0;

    // The name dialog with its title and initial text: the text as typed, or none.
    virtual QCoro::Task<std::optional<QString>> askName(QString title, QString initial) = 0;
    // A question with "Cancelar" and the confirming button: true only for that button. Going on
    // loses something, so "Cancelar" is the default.
    virtual QCoro::Task<bool> confirm(QString title, QString text, QString confirmLabel) = 0;
    // The sheet of saved programs, newest first; "Compartir" calls share and keeps it open.
    virtual QCoro::Task<std::optional<SavedProgramsChoice>>
    chooseSavedProgram(std::vector<SavedProgram> programs, std::function<void(const SavedProgram &)> share) = 0;
    virtual QCoro::Task<std::optional<ShareDetails>> askShareDetails() = 0;
};

} // namespace zemarill
