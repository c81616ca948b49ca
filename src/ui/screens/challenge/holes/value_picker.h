#pragma once

// The value picker of a tapped hole: the sheet of options and the program's variables, and the
// dialog where the learner types a value, with the function reference at hand.

#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <variant>

class QLineEdit;
class QObject;

namespace zemarill {

class Page;
class WindowRoot;

// One of "Tus variables": it becomes a variable reference, where the same name typed stays text.
struct VariablePick {
    QString name;
};
using PickedValue = std::variant<QString, VariablePick>;

// Opens the function reference; closed is told once it closes, with the signature chosen there
// or none.
using FunctionReferenceSeam = std::function<void(std::function<void(std::optional<QString> signature)> closed)>;

// The variables the sheet lists: the known ones that are not already among the options.
QStringList offeredVariables(const QStringList &options, const QStringList &known);

// Replaces the field's selection with text and leaves the caret right after it.
void insertAtCursor(QLineEdit &field, const QString &text);

// The sheet "Elige una opción". "Escribirlo yo" goes on to the typing dialog while the page is still
// shown; done is called once with the choice, or none when the learner backs out.
void pickValue(WindowRoot &root, const QStringList &options, const std::optional<QString> &current,
               const QStringList &variables, const Page &page, const FunctionReferenceSeam &reference,
               std::function<void(std::optional<PickedValue>)> done);

// The dialog "Escribe el valor", pre-filled with current; none when cancelled.
void typeValue(WindowRoot &root, const std::optional<QString> &current, const QObject &context,
               const FunctionReferenceSeam &reference, std::function<void(std::optional<QString>)> done);

} // namespace zemarill
