/*
 * Checks the statement table at compile time and answers lookups over it at run time. The two
 * static_asserts stop the build when a row is missing, out of order or duplicated, or when one
 * method name would reach two statements of the same arity. Each lookup builds its hash table
 * once, on its first call, keyed by views into the table's constexpr strings, which last for the
 * whole program.
 */
#include "engine/program/statement_templates.h"

#include <QHash>

#include <array>
#include <iterator>

namespace zemarill {

namespace {

constexpr bool inKindOrder()
{
    // Row i must hold kind i + 1, because kind 0 is unknown and has no row; statementTemplate
    // depends on this when it indexes by kind minus one.
    for (std::size_t i = 0; i < std::size(statementTemplates); ++i) {
        if (statementTemplates[i].kind != StatementKind(i + 1))
            return false;
    }
    // With every row in order, a row count equal to the last kind's value leaves no kind without a
    // row.
    return std::size(statementTemplates) == std::size_t(StatementKind::patchesLegend);
}

// No two templates are equal, and no name reaches two statements that take the same arguments.
constexpr bool distinct()
{
    for (std::size_t i = 0; i < std::size(statementTemplates); ++i) {
        for (std::size_t j = i + 1; j < std::size(statementTemplates); ++j) {
            const StatementTemplate &a = statementTemplates[i];
            const StatementTemplate &b = statementTemplates[j];
            if (a.text == b.text)
                return false;
            // One name may appear once with an argument and once without, since the lookups keep
            // the two arities apart.
            if (!a.method.empty() && a.method == b.method && a.takesArgument() == b.takesArgument())
                return false;
        }
    }
    return true;
}

static_assert(inKindOrder(), "one row per statement kind, in the order of StatementKind");
static_assert(distinct(), "a template or a method name used twice");

QStringView view(std::u16string_view text)
{
    return QStringView(text.data(), qsizetype(text.size()));
}

} // namespace

QString statementTemplateText(StatementKind kind)
{
    return view(statementTemplate(kind).text).toString();
}

StatementKind statementKindOf(const QString &templateText)
{
    static const QHash<QStringView, StatementKind> kinds = [] {
        QHash<QStringView, StatementKind> byText;
        for (const StatementTemplate &statement : statementTemplates)
            byText.insert(view(statement.text), statement.kind);
        return byText;
    }();
    // Only the exact text matches, so any difference in spacing gives unknown.
    return kinds.value(templateText, StatementKind::unknown);
}

StatementKind statementKindOfMethod(QStringView method, bool withArgument)
{
    using Methods = QHash<QStringView, StatementKind>;
    static const std::array<Methods, 2> byArity = [] {
        std::array<Methods, 2> methods;
        // Index 0 holds the statements whose template ends in "()", and index 1 holds those that
        // take an argument.
        for (const StatementTemplate &statement : statementTemplates) {
            if (!statement.method.empty())
                methods[statement.takesArgument()].insert(view(statement.method), statement.kind);
        }
        return methods;
    }();
    return byArity[withArgument].value(method, StatementKind::unknown);
}

QStringList worldMethodNames(bool withArgument)
{
    QStringList names;
    for (const StatementTemplate &statement : statementTemplates) {
        // Named list statements such as append fall outside the world range and are left out, and
        // world rows with no name, like goto, are skipped.
        if (isWorldStatement(statement.kind) && !statement.method.empty() && statement.takesArgument() == withArgument)
            names.append(view(statement.method).toString());
    }
    return names;
}

} // namespace zemarill
