/*
 * Lets the learner give a hole its value in up to two steps. pickValue opens a bottom sheet
 * listing the slot's options, the learner's other variables and an "Escribirlo yo" row. A chosen
 * option or variable goes straight to done, a dismissal gives done no value, and the typing row
 * opens typeValue's dialog. typeValue keeps the typed text and the field's selection outside the
 * dialog and lets the learner look up a function through the reference seam to insert its
 * signature. It hands the text to done only for "Listo" or Return.
 */
#include "ui/screens/challenge/holes/value_picker.h"

#include "paint/line_icons.h"
#include "paint/theme.h"
#include "paint/theme_colors.h"
#include "ui/kit/bottom_sheet.h"
#include "ui/kit/dialog_overlay.h"
#include "ui/kit/labels.h"
#include "ui/kit/page_stack.h"
#include "ui/kit/window_root.h"
#include "ui/widgets/line_icon.h"

#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

namespace zemarill {
namespace {

// "Escribirlo yo": the sheet closes and the dialog opens in its place.
struct TypeItMyself {};
using SheetAnswer = std::variant<QString, VariablePick, TypeItMyself>;

// Answer code of "Listo" and of pressing Return; "Cancelar" answers 0.
constexpr int typed = 1;
const QColor ink = QColor::fromRgba(themeColor::ink);

// One tappable row of the sheet: a flat, left-aligned button at least 44 px tall, highlighted on
// hover or focus, with an 18 px icon when one is given.
QPushButton *row(QVBoxLayout &column, const QString &text, const QString &objectName, std::optional<LineIcon> icon,
                 const QFont &font)
{
    QPushButton *button = accessibleButton(text, objectName, column.parentWidget());
    column.addWidget(button);
    button->setFlat(true);
    button->setFont(font);
    button->setMinimumHeight(44);
    button->setCursor(Qt::PointingHandCursor);
    button->setStyleSheet(QStringLiteral("QPushButton { text-align: left; padding: 0 20px; border: none; }"
                                         "QPushButton:hover, QPushButton:focus { background: %1; }")
                              .arg(cssColor(themeColor::rowHover)));
    if (icon) {
        button->setIcon(lineIcon(*icon, ink));
        button->setIconSize(QSize(18, 18));
    }
    return button;
}

QFrame *divider(QWidget *parent)
{
    auto *line = new QFrame(parent);
    line->setFrameShape(QFrame::HLine);
    line->setStyleSheet(QStringLiteral("color: %1;").arg(cssColor(themeColor::rowDivider)));
    return line;
}

std::unique_ptr<QWidget> sheetContent(BottomSheet &sheet, const QStringList &options, const QStringList &variables)
{
    auto content = std::make_unique<QWidget>();
    auto *column = new QVBoxLayout(content.get());
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    const QFont mono = monoStyle().font();
    // Rows finish the sheet through a QPointer, so a click that arrives after the sheet is gone
    // does nothing.
    QPointer<BottomSheet> answering(&sheet);
    const auto answer = [answering](SheetAnswer value) {
        return [answering, value] {
            if (answering)
                answering->finish(value);
        };
    };
    // Each connection's context is the content widget, so the connection ends when the content
    // does.
    for (const QString &option : options)
        QObject::connect(row(*column, option, QStringLiteral("pickerOption"), std::nullopt, mono), &QPushButton::clicked,
                         content.get(), answer(option));
    if (!variables.isEmpty()) {
        column->addWidget(divider(content.get()));
        QLabel *heading = plainTextLabel(QStringLiteral("Tus variables"), content.get());
        heading->setFont(fontWithPixelSize(displayFamily.toString(), 12, 700));
        heading->setStyleSheet(
            QStringLiteral("color: %1; padding: 8px 20px 4px 20px;").arg(cssColor(themeColor::rowCaption)));
        column->addWidget(heading);
        for (const QString &name : variables)
            QObject::connect(row(*column, name, QStringLiteral("pickerVariable"), LineIcon::variable, mono),
                             &QPushButton::clicked, content.get(), answer(VariablePick{name}));
    }
    column->addWidget(divider(content.get()));
    QObject::connect(row(*column, QStringLiteral("Escribirlo yo"), QStringLiteral("pickerType"), LineIcon::keyboard, QFont()),
                     &QPushButton::clicked, content.get(), answer(TypeItMyself{}));
    return content;
}

} // namespace

// Keeps the known names that are not options, in their known order and with any repeats: options
// {a, b} and known {b, x} give {x}.
QStringList offeredVariables(const QStringList &options, const QStringList &known)
{
    QStringList offered;
    std::copy_if(known.begin(), known.end(), std::back_inserter(offered),
                 [&](const QString &name) { return !options.contains(name); });
    return offered;
}

void insertAtCursor(QLineEdit &field, const QString &text)
{
    const QString current = field.text();
    const bool selected = field.hasSelectedText();
    // Without a selection, start and end are both the cursor, so the text is inserted there; with
    // a selection, the selection is replaced.
    const int start = selected ? field.selectionStart() : field.cursorPosition();
    const int end = selected ? field.selectionEnd() : start;
    // Positions outside the text's range are clamped to its end. Example: "abcd" with 1 to 3
    // selected and "XY" inserted gives "aXYd", with the cursor at 3.
    const auto within = [&](int at) { return at < 0 || at > current.size() ? int(current.size()) : at; };
    const int from = within(std::min(start, end));
    const int to = within(std::max(start, end));
    field.setText(current.left(from) + text + current.mid(to));
    field.setCursorPosition(from + int(text.size()));
}

void pickValue(WindowRoot &root, const QStringList &options, const std::optional<QString> &current,
               const QStringList &variables, const Page &page, const FunctionReferenceSeam &reference,
               std::function<void(std::optional<PickedValue>)> done)
{
    BottomSheet &sheet = root.open(std::make_unique<BottomSheet>(
        QStringLiteral("Elige una opción"),
        [options, variables](BottomSheet &self) { return sheetContent(self, options, variables); }));
    sheet.setObjectName(QStringLiteral("valuePicker"));
    QPointer<WindowRoot> window(&root);
    QPointer<const Page> alive(&page);
    // The answer may come after the window or the page is gone, so both are held through QPointer
    // and checked before the typing dialog opens.
    sheet.onAnswer<SheetAnswer>(page, [window, alive, current, reference, done](std::optional<SheetAnswer> answer) {
        if (!answer)
            return done(std::nullopt);
        if (const auto *text = std::get_if<QString>(&*answer))
            return done(*text);
        if (const auto *variable = std::get_if<VariablePick>(&*answer))
            return done(*variable);
        // Only the typing row gets this far. The dialog opens only while the root and the page
        // exist and ShownToken holds for the page.
        if (!window || !alive || !ShownToken(*alive))
            return;
        typeValue(*window, current, *alive, reference, [done](std::optional<QString> text) {
            // A cancelled typing dialog gives done no value, the same as dismissing the sheet.
            done(text ? std::optional<PickedValue>(*text) : std::nullopt);
        });
    });
}

void typeValue(WindowRoot &root, const std::optional<QString> &current, const QObject &context,
               const FunctionReferenceSeam &reference, std::function<void(std::optional<QString>)> done)
{
    auto body = std::make_unique<QWidget>();
    auto *column = new QVBoxLayout(body.get());
    column->setContentsMargins(0, 0, 0, 0);
    // The field starts with the hole's current text, or empty when the hole held no text.
    auto *field = new QLineEdit(current.value_or(QString()), body.get());
    field->setObjectName(QStringLiteral("typedValue"));
    field->setAccessibleName(QStringLiteral("Escribe el valor"));
    field->setFont(monoStyle().font());
    field->setPlaceholderText(QStringLiteral("ej: \"Hola mundo\"  o  edad"));
    column->addWidget(field);
    QPushButton *functions = accessibleButton(QStringLiteral("Ver funciones disponibles"),
                                              QStringLiteral("showFunctions"), body.get());
    functions->setFlat(true);
    functions->setIcon(lineIcon(LineIcon::book, QColor::fromRgba(themeColor::brandBlue)));
    column->addWidget(functions, 0, Qt::AlignLeft);

    auto opening = std::make_unique<DialogOverlay>(
        QStringLiteral("Escribe el valor"), std::move(body),
        std::vector<DialogAction>{
            {.text = QStringLiteral("Cancelar"), .objectName = QStringLiteral("cancelTyping"), .answer = 0},
            {.text = QStringLiteral("Listo"), .objectName = QStringLiteral("doneTyping"), .answer = typed,
             .style = DialogAction::Style::filled, .isDefault = true},
        });
    opening->setObjectName(QStringLiteral("typeValue"));
    opening->setInitialFocus(field);
    DialogOverlay &dialog = root.open(std::move(opening));
    // The dialog is gone by the time its answer arrives: the text is kept as it is typed.
    auto text = std::make_shared<QString>(field->text());
    QObject::connect(field, &QLineEdit::textChanged, field, [text](const QString &now) { *text = now; });
    QPointer<DialogOverlay> answering(&dialog);
    // Return finishes the dialog with the same code as Listo, through a QPointer in case the
    // dialog is already closed.
    QObject::connect(field, &QLineEdit::returnPressed, field, [answering] {
        if (answering)
            answering->finish(typed);
    });
    // Leaving the field clears its selection: the one it had is kept for the chosen signature.
    auto kept = std::make_shared<std::pair<int, int>>(field->text().size(), 0);
    // The selection is recorded only while the field has focus, so the signals fired as focus
    // leaves for the functions button do not overwrite it. Before any change, the record is the
    // caret at the end of the starting text.
    const auto keep = [field, kept] {
        if (field->hasFocus())
            *kept = field->hasSelectedText() ? std::pair(field->selectionStart(), field->selectionLength())
                                             : std::pair(field->cursorPosition(), 0);
    };
    QObject::connect(field, &QLineEdit::selectionChanged, field, keep);
    QObject::connect(field, &QLineEdit::cursorPositionChanged, field, keep);
    QPointer<QLineEdit> target(field);
    // The lookup runs through the reference seam. The field is held by a QPointer, since the
    // dialog may close before a signature is chosen.
    QObject::connect(functions, &QPushButton::clicked, field, [reference, target, kept] {
        reference([target, kept](std::optional<QString> signature) {
            // Chosen or not, the keys go back to the field.
            if (!target)
                return;
            target->setFocus();
            // A length of 0 puts the caret back at its position, and insertAtCursor then replaces
            // the restored selection or inserts at the caret.
            target->setSelection(kept->first, kept->second);
            if (signature)
                insertAtCursor(*target, *signature);
        });
    });
    // Only answer 1 (typed) sends the text; Cancelar's 0 or no answer at all sends none.
    dialog.onAnswer<int>(context, [text, done](std::optional<int> answer) {
        done(answer == typed ? std::optional<QString>(*text) : std::nullopt);
    });
}

} // namespace zemarill
