#pragma once

#include "ui/screens/challenge/files/program_files_ui.h"

#include <QPointer>

namespace zemarill {

class Page;
class WindowRoot;

// Keeping programs as the learner sees it: the kit's dialogs and sheet over the page's window, and
// its messages at the bottom. Without a window every question answers none.
class ProgramFilesDialogs final : public ProgramFilesUi {
public:
    explicit ProgramFilesDialogs(const Page &page) : m_page(&page) {}

    bool isShown() const override;
    void showMessage(const QString &text) override;
    QCoro::Task<std::optional<QString>> askName(QString title, QString initial) override;
    QCoro::Task<bool> confirm(QString title, QString text, QString confirmLabel) override;
    QCoro::Task<std::optional<SavedProgramsChoice>>
    chooseSavedProgram(std::vector<SavedProgram> programs, std::function<void(const SavedProgram &)> share) override;
    QCoro::Task<std::optional<ShareDetails>> askShareDetails() override;

private:
    // The window the page is shown in; null once it is not in one.
    WindowRoot *root() const;

    QPointer<const Page> m_page;
};

} // namespace zemarill
