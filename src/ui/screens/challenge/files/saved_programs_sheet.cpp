/*
 * Builds the bottom sheet of saved programs: an import entry on top, then, when there are
 * programs, a divider and one row per program in the given order. Each row has an open entry, a
 * share button and a delete button. Import, an entry or delete finishes the sheet with the
 * matching SavedProgramsChoice, while share calls the callback and leaves the sheet open.
 * BottomSheet builds the content through a factory that receives the sheet, which is how the
 * buttons reach the sheet they finish.
 */
#include "ui/screens/challenge/files/saved_programs_sheet.h"

#include "paint/line_icons.h"
#include "paint/theme.h"
#include "paint/theme_colors.h"
#include "ui/kit/bottom_sheet.h"
#include "ui/kit/labels.h"
#include "ui/screens/challenge/files/program_files.h"
#include "ui/widgets/line_icon.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace zemarill {
namespace {

// Colour of the import and row action icons.
const QColor ink = QColor::fromRgba(themeColor::ink);

// A flat button holding a title over a grey line, as tall as both.
QPushButton *entry(const QString &title, const QString &subtitle, const QFont &titleFont, const QString &objectName,
                   QWidget *parent)
{
    // accessibleButton gets the title as the accessible name; the visible text is then cleared,
    // and the two labels draw the title and caption instead.
    QPushButton *button = accessibleButton(title, objectName, parent);
    button->setText({});
    button->setFlat(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("QPushButton { border: none; border-radius: 8px; background: transparent; }"
                                         " QPushButton:hover, QPushButton:focus { background: %1; }")
                              .arg(cssColor(themeColor::rowHover)));
    auto *column = new QVBoxLayout(button);
    column->setContentsMargins(8, 8, 8, 8);
    column->setSpacing(2);
    QLabel *heading = plainTextLabel(title, button);
    heading->setFont(titleFont);
    QLabel *below = plainTextLabel(subtitle, button);
    below->setStyleSheet(QStringLiteral("color: %1;").arg(cssColor(themeColor::rowCaption)));
    for (QLabel *label : {heading, below}) {
        // The labels let mouse events through, so a click anywhere on the entry reaches the
        // button.
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        column->addWidget(label);
    }
    // QPushButton sizes itself from its own text and icon, both empty here, so the minimum height
    // comes from the labels' column.
    button->setMinimumHeight(column->sizeHint().height());
    return button;
}

QToolButton *action(LineIcon icon, const QString &tooltip, const QString &objectName, QWidget *parent)
{
    // A 20-pixel icon inside a hit area of at least 40 by 40.
    QToolButton *button = iconButton(lineIcon(icon, ink), tooltip, objectName, parent);
    button->setIconSize(QSize(20, 20));
    button->setMinimumSize(40, 40);
    button->setAutoRaise(true);
    return button;
}

std::unique_ptr<QWidget> sheetContent(BottomSheet &sheet, const std::vector<SavedProgram> &programs,
                                      const std::function<void(const SavedProgram &)> &share)
{
    auto content = std::make_unique<QWidget>();
    auto *column = new QVBoxLayout(content.get());
    column->setContentsMargins(12, 0, 12, 12);
    column->setSpacing(2);
    QPointer<BottomSheet> answering(&sheet);
    // Makes one slot per choice, holding the choice by value and the sheet by QPointer, so a click
    // after the sheet is gone does nothing.
    const auto answer = [answering](SavedProgramsChoice choice) {
        return [answering, choice] {
            if (answering)
                answering->finish(choice);
        };
    };

    auto *importRow = new QHBoxLayout;
    auto *upload = new QLabel(content.get());
    upload->setObjectName(QStringLiteral("importIcon"));
    upload->setPixmap(lineIcon(LineIcon::upload, ink).pixmap(QSize(22, 22)));
    importRow->addWidget(upload);
    QPushButton *import = entry(QStringLiteral("Importar desde archivo"),
                                QStringLiteral("Un archivo .json que alguien más te compartió"),
                                fontWithPixelSize(displayFamily.toString(), 15, 700), QStringLiteral("importEntry"),
                                content.get());
    QObject::connect(import, &QPushButton::clicked, content.get(), answer(ImportChosen{}));
    importRow->addWidget(import, 1);
    column->addLayout(importRow);

    // The divider appears only when program rows follow it.
    if (!programs.empty()) {
        auto *divider = new QFrame(content.get());
        divider->setFrameShape(QFrame::HLine);
        divider->setStyleSheet(QStringLiteral("color: %1;").arg(cssColor(themeColor::rowDivider)));
        column->addWidget(divider);
    }
    for (const SavedProgram &program : programs) {
        auto *row = new QHBoxLayout;
        // The title uses the monospace font, with the save time as "dd/MM HH:mm" below it.
        QPushButton *open = entry(program.name, ProgramFiles::formatSavedAt(program.savedAt), monoStyle().font(),
                                  QStringLiteral("savedProgramEntry"), content.get());
        // Each slot keeps its own copy of the program, so it does not depend on the programs
        // vector staying alive.
        QObject::connect(open, &QPushButton::clicked, content.get(), answer(OpenChosen{program}));
        row->addWidget(open, 1);
        QToolButton *shareButton = action(LineIcon::share, QStringLiteral("Compartir"), QStringLiteral("shareSavedProgram"),
                                          content.get());
        // The share callback is copied into every row's slot and called with the sheet still open.
        QObject::connect(shareButton, &QToolButton::clicked, content.get(), [share, program] { share(program); });
        row->addWidget(shareButton);
        QToolButton *remove = action(LineIcon::bin, QStringLiteral("Borrar"), QStringLiteral("deleteSavedProgram"),
                                     content.get());
        QObject::connect(remove, &QToolButton::clicked, content.get(), answer(DeleteChosen{program.name}));
        row->addWidget(remove);
        column->addLayout(row);
    }
    // The stretch pushes the rows to the top when the sheet is taller than its content.
    column->addStretch();
    return content;
}

} // namespace

std::unique_ptr<BottomSheet> savedProgramsSheet(std::vector<SavedProgram> programs,
                                                std::function<void(const SavedProgram &)> share)
{
    // programs and share are moved into the factory and kept there; sheetContent reads them by
    // reference whenever the sheet calls it.
    auto sheet = std::make_unique<BottomSheet>(
        QStringLiteral("Tus programas guardados"),
        [programs = std::move(programs), share = std::move(share)](BottomSheet &self) {
            return sheetContent(self, programs, share);
        });
    sheet->setObjectName(QStringLiteral("savedProgramsSheet"));
    return sheet;
}

} // namespace zemarill
