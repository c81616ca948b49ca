/*
 * Implements ProgramFilesUi with the kit. Each question builds a body, opens a DialogOverlay or
 * the saved-programs sheet on the page's WindowRoot, and awaits that overlay's answer. The page is
 * held by QPointer: once it is gone, isShown is false, messages are dropped, and askName,
 * chooseSavedProgram and askShareDetails answer none without opening anything. Dialog answers are
 * ints, with only accepted counting as going ahead.
 */
#include "ui/screens/challenge/files/program_files_dialogs.h"

#include "models/program_file.h"
#include "paint/theme.h"
#include "ui/dialogs/confirm_dialog.h"
#include "ui/kit/bottom_sheet.h"
#include "ui/kit/dialog_overlay.h"
#include "ui/kit/message_bar.h"
#include "ui/kit/page_stack.h"
#include "ui/kit/window_root.h"
#include "ui/screens/challenge/files/saved_programs_sheet.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

namespace zemarill {
namespace {

// Answer codes carried by the actions. Anything but accepted, including no answer when the overlay
// closes some other way, counts as a cancel.
constexpr int cancelled = 0;
constexpr int accepted = 1;

// The same pair for the name and share dialogs: "Cancelar", then a filled default button whose
// label and object name vary.
std::vector<DialogAction> cancelAnd(const QString &text, const QString &objectName)
{
    return {
        {.text = QStringLiteral("Cancelar"), .objectName = QStringLiteral("cancelButton"), .answer = cancelled},
        {.text = text, .objectName = objectName, .answer = accepted, .style = DialogAction::Style::filled,
         .isDefault = true},
    };
}

// A dialog's fields are gone by the time its answer arrives: their text is kept as it is typed.
std::shared_ptr<QString> keptText(QLineEdit &field)
{
    // The initial text is copied, so an untouched field still answers its initial value. The
    // connection's context is the field, so it ends with the field while the shared string lives
    // on in the waiting coroutine.
    auto text = std::make_shared<QString>(field.text());
    QObject::connect(&field, &QLineEdit::textChanged, &field, [text](const QString &now) { *text = now; });
    return text;
}

// A body whose fields stand in one column, the dialog's width.
std::unique_ptr<QWidget> fieldColumn()
{
    // The layout is parented to the body, so callers reach it through body->layout().
    auto body = std::make_unique<QWidget>();
    auto *column = new QVBoxLayout(body.get());
    column->setContentsMargins(0, 0, 0, 0);
    return body;
}

} // namespace

WindowRoot *ProgramFilesDialogs::root() const
{
    return m_page ? WindowRoot::of(m_page) : nullptr;
}

// Requires both a living page and the page's own isStillShown.
bool ProgramFilesDialogs::isShown() const
{
    return m_page && m_page->isStillShown();
}

void ProgramFilesDialogs::showMessage(const QString &text)
{
    if (m_page)
        showWindowMessage(*m_page, text);
}

// The field is limited to maxProgramNameLength characters. Return in the field finishes the dialog
// as accepted, like the button. The QPointer makes a Return pressed after the overlay is gone do
// nothing.
QCoro::Task<std::optional<QString>> ProgramFilesDialogs::askName(QString title, QString initial)
{
    WindowRoot *root = this->root();
    if (!root)
        co_return std::nullopt;
    std::unique_ptr<QWidget> body = fieldColumn();
    auto *field = new QLineEdit(initial, body.get());
    field->setObjectName(QStringLiteral("programName"));
    field->setAccessibleName(title);
    field->setFont(monoStyle().font());
    field->setPlaceholderText(QStringLiteral("ej: mi espiral"));
    field->setMaxLength(int(maxProgramNameLength));
    body->layout()->addWidget(field);
    auto opening = std::make_unique<DialogOverlay>(title, std::move(body),
                                                   cancelAnd(QStringLiteral("Guardar"), QStringLiteral("saveNameButton")));
    opening->setObjectName(QStringLiteral("programNameDialog"));
    opening->setInitialFocus(field);
    // The overlay is handed to the root, which returns a reference. The raw field pointer is only
    // used before the first wait.
    DialogOverlay &dialog = root->open(std::move(opening), m_page);
    const std::shared_ptr<QString> text = keptText(*field);
    QPointer<DialogOverlay> answering(&dialog);
    QObject::connect(field, &QLineEdit::returnPressed, field, [answering] {
        if (answering)
            answering->finish(accepted);
    });
    AnswerAwaiter<int> answered = dialog.answer<int>();
    const std::optional<int> answer = co_await answered;
    // Only accepted yields the text, possibly empty or untrimmed; cleaning is left to the caller.
    co_return answer == accepted ? std::optional<QString>(*text) : std::nullopt;
}

QCoro::Task<bool> ProgramFilesDialogs::confirm(QString title, QString text, QString confirmLabel)
{
    // Both questions are about losing something: a saved program, or the workspace as it is.
    return askToConfirm(m_page, {.title = title, .text = text, .confirmText = confirmLabel, .destructive = true});
}

QCoro::Task<std::optional<SavedProgramsChoice>>
ProgramFilesDialogs::chooseSavedProgram(std::vector<SavedProgram> programs, std::function<void(const SavedProgram &)> share)
{
    WindowRoot *root = this->root();
    if (!root)
        co_return std::nullopt;
    // The sheet's finish carries the SavedProgramsChoice itself, so its answer needs no mapping.
    AnswerAwaiter<SavedProgramsChoice> answering =
        root->open(savedProgramsSheet(std::move(programs), std::move(share)), m_page).answer<SavedProgramsChoice>();
    co_return co_await answering;
}

QCoro::Task<std::optional<ShareDetails>> ProgramFilesDialogs::askShareDetails()
{
    WindowRoot *root = this->root();
    if (!root)
        co_return std::nullopt;
    std::unique_ptr<QWidget> body = fieldColumn();
    auto *title = new QLineEdit(body.get());
    title->setObjectName(QStringLiteral("shareTitle"));
    title->setPlaceholderText(QStringLiteral("Título del reto"));
    title->setAccessibleName(title->placeholderText());
    body->layout()->addWidget(title);
    auto *description = new QPlainTextEdit(body.get());
    description->setObjectName(QStringLiteral("shareDescription"));
    description->setPlaceholderText(QStringLiteral("Descripción o pista"));
    description->setAccessibleName(description->placeholderText());
    description->setTabChangesFocus(true);
    // Tall enough for two text lines plus 16 pixels.
    description->setFixedHeight(description->fontMetrics().lineSpacing() * 2 + 16);
    body->layout()->addWidget(description);
    auto opening = std::make_unique<DialogOverlay>(QStringLiteral("Compartir con la comunidad"), std::move(body),
                                                   cancelAnd(QStringLiteral("Publicar"), QStringLiteral("publishButton")));
    opening->setObjectName(QStringLiteral("shareDetailsDialog"));
    opening->setInitialFocus(title);
    DialogOverlay &dialog = root->open(std::move(opening), m_page);
    // "Publicar" does nothing until there is a title.
    QPushButton *publish = dialog.actionButton(accepted);
    publish->setEnabled(false);
    const std::shared_ptr<QString> titleText = keptText(*title);
    // Enabled only for a title that is not empty once trimmed, so a title of spaces keeps the
    // button off.
    QObject::connect(title, &QLineEdit::textChanged, publish,
                     [publish](const QString &now) { publish->setEnabled(!now.trimmed().isEmpty()); });
    auto descriptionText = std::make_shared<QString>();
    // QPlainTextEdit::textChanged carries no text, so the slot reads toPlainText. Its context is
    // the editor, so it ends with the editor.
    QObject::connect(description, &QPlainTextEdit::textChanged, description,
                     [description, descriptionText] { *descriptionText = description->toPlainText(); });
    AnswerAwaiter<int> answered = dialog.answer<int>();
    const std::optional<int> answer = co_await answered;
    // The trimmed title is tested again, so no path answers details with an empty title.
    if (answer != accepted || titleText->trimmed().isEmpty())
        co_return std::nullopt;
    co_return ShareDetails{titleText->trimmed(), descriptionText->trimmed()};
}

} // namespace zemarill
