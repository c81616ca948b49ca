#include "engine/values/text_methods.h"

#include "engine/base/messages.h"
#include "engine/base/py_runtime_error.h"
#include "engine/values/value_messages.h"
#include "engine/values/value_ops.h"

#include <QStringView>

#include <cstring>
#include <string_view>

namespace zemarill {

namespace {

PyRuntimeError error(const QString &text)
{
    return PyRuntimeError(text);
}

bool named(const QString &name, std::u16string_view method)
{
    return std::size_t(name.size()) == method.size()
        && std::memcmp(name.constData(), method.data(), method.size() * sizeof(char16_t)) == 0;
}

char16_t *unitsOf(QString &text)
{
    return reinterpret_cast<char16_t *>(text.data()); // detaches a buffer shared with another text
}

const char16_t *unitsOf(const QString &text)
{
    return reinterpret_cast<const char16_t *>(text.constData());
}

void copyUnits(char16_t *to, QStringView from)
{
    if (!from.isEmpty()) // an empty view may have no characters at all, not even a pointer
        std::memcpy(to, from.utf16(), std::size_t(from.size()) * sizeof(char16_t));
}

// A sole holder keeps its buffer only while the kept part fills at least half of it: a few
// characters cut from a long text must not keep the whole text alive.
bool keepsBuffer(qsizetype kept, qsizetype length)
{
    return kept * 2 >= length;
}

// upper() and lower(). A text of ASCII alone is converted here, where the Unicode tables would
// change only a to z (or A to Z); any other goes through Qt's full case mapping (ß becomes SS).
Value changeCase(Value receiver, bool upper)
{
    const QString &text = receiver.asText();
    const char16_t *units = unitsOf(text);
    const qsizetype n = text.size();
    const char16_t firstLetter = upper ? u'a' : u'A';
    const auto changes = [firstLetter](char16_t unit) { return char16_t(unit - firstLetter) < 26; };
    qsizetype first = n;
    char16_t seen = 0;
    for (qsizetype i = 0; i < n; ++i) {
        seen |= units[i];
        if (first == n && changes(units[i]))
            first = i;
    }
    constexpr char16_t caseBit = 0x20;
    if (seen >= 0x80) {
        if (QString *sole = receiver.soleText()) {
            *sole = upper ? std::move(*sole).toUpper() : std::move(*sole).toLower();
            return receiver;
        }
        return Value::fromText(upper ? text.toUpper() : text.toLower());
    }
    if (first == n)
        return receiver;
    if (QString *sole = receiver.soleText()) {
        char16_t *out = unitsOf(*sole);
        for (qsizetype i = first; i < n; ++i)
            out[i] = changes(out[i]) ? char16_t(out[i] ^ caseBit) : out[i];
        return receiver;
    }
    QString changed(n, Qt::Uninitialized);
    char16_t *out = unitsOf(changed);
    std::memcpy(out, units, std::size_t(first) * sizeof(char16_t));
    for (qsizetype i = first; i < n; ++i)
        out[i] = changes(units[i]) ? char16_t(units[i] ^ caseBit) : units[i];
    return Value::fromText(std::move(changed));
}

Value strip(Value receiver)
{
    const QString &text = receiver.asText();
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin].isSpace())
        ++begin;
    while (end > begin && text[end - 1].isSpace())
        --end;
    return textSlice(std::move(receiver), begin, end);
}

Value piece(const QString &text, qsizetype from, qsizetype to)
{
    return Value::fromText(QString(text.constData() + from, to - from));
}

Value splitOnWhiteSpace(const QString &text)
{
    const qsizetype n = text.size();
    std::size_t count = 0;
    for (qsizetype i = 0; i < n; ++i)
        count += !text[i].isSpace() && (i == 0 || text[i - 1].isSpace()) ? 1 : 0;
    ValueList pieces;
    pieces.reserve(count);
    qsizetype start = -1;
    for (qsizetype i = 0; i <= n; ++i) {
        const bool space = i == n || text[i].isSpace();
        if (space && start >= 0) {
            pieces.push_back(piece(text, start, i));
            start = -1;
        } else if (!space && start < 0) {
            start = i;
        }
    }
    return Value::newList(std::move(pieces));
}

Value split(const QString &text, Arguments args)
{
    if (args.empty())
        return splitOnWhiteSpace(text);
    if (!args[0].isText() || args[0].asText().isEmpty())
        throw error(QStringLiteral("TypeError: .split(...) necesita un texto no vacío como separador."));
    const QStringView separator = args[0].asText();
    const QStringView whole = text;
    ValueList pieces;
    qsizetype start = 0;
    for (qsizetype at = whole.indexOf(separator); at >= 0; at = whole.indexOf(separator, start)) {
        pieces.push_back(piece(text, start, at));
        start = at + separator.size();
    }
    pieces.push_back(piece(text, start, text.size()));
    return Value::newList(std::move(pieces));
}

Value join(const QString &separator, Arguments args)
{
    if (args.size() != 1)
        throw error(QStringLiteral("TypeError: .join(...) necesita una lista o tupla de textos."));
    const ValueList *items = asItemsList(args[0]);
    if (!items)
        throw needsKindError(u".join(...)", u"una lista o tupla", args[0]);
    std::uint64_t length = 0;
    for (const Value &item : *items) {
        if (!item.isText())
            throw error(QStringLiteral("TypeError: .join(...) solo funciona si todos los elementos son texto."));
        length += std::uint64_t(item.asText().size());
    }
    if (items->empty())
        return Value::fromText(QString());
    length += std::uint64_t(items->size() - 1) * std::uint64_t(separator.size()); // between the items only
    checkSequenceLength(length, u"el texto", u"caracteres");
    if (items->size() == 1)
        return items->front();
    QString joined(qsizetype(length), Qt::Uninitialized);
    char16_t *out = unitsOf(joined);
    for (std::size_t i = 0; i < items->size(); ++i) {
        if (i > 0) {
            copyUnits(out, separator);
            out += separator.size();
        }
        const QString &item = (*items)[i].asText();
        copyUnits(out, item);
        out += item.size();
    }
    return Value::fromText(std::move(joined));
}

Value replace(Value receiver, Arguments args)
{
    if (args.size() != 2)
        throw error(QStringLiteral("TypeError: .replace(viejo, nuevo) necesita exactamente 2 argumentos."));
    if (!args[0].isText() || !args[1].isText())
        throw error(QStringLiteral("TypeError: .replace(viejo, nuevo) necesita texto en ambos argumentos."));
    const QStringView old = args[0].asText();
    const QStringView replacement = args[1].asText();
    if (old.isEmpty())
        throw error(QStringLiteral("TypeError: .replace(...) no acepta un texto vacío como lo que se busca."));
    const QString &text = receiver.asText();
    const QStringView whole = text;
    // Measured first: a replacement may grow the text past the limit.
    std::uint64_t occurrences = 0;
    for (qsizetype at = whole.indexOf(old); at >= 0; at = whole.indexOf(old, at + old.size()))
        ++occurrences;
    if (occurrences == 0)
        return receiver;
    const std::int64_t growth = replacement.size() - old.size();
    if (growth > 0)
        checkSequenceLength(std::uint64_t(text.size()) + occurrences * std::uint64_t(growth), u"el texto",
                            u"caracteres");
    if (growth == 0) {
        if (QString *sole = receiver.soleText()) {
            // Each occurrence is overwritten after it was found and the scan goes on past it,
            // over units not yet changed: the same occurrences as in the untouched text.
            char16_t *out = unitsOf(*sole);
            const QStringView units = *sole;
            for (qsizetype at = units.indexOf(old); at >= 0; at = units.indexOf(old, at + old.size()))
                copyUnits(out + at, replacement);
            return receiver;
        }
    }
    QString replaced(text.size() + qsizetype(occurrences) * qsizetype(growth), Qt::Uninitialized);
    char16_t *out = unitsOf(replaced);
    qsizetype start = 0;
    for (qsizetype at = whole.indexOf(old); at >= 0; at = whole.indexOf(old, start)) {
        copyUnits(out, whole.sliced(start, at - start));
        out += at - start;
        copyUnits(out, replacement);
        out += replacement.size();
        start = at + old.size();
    }
    copyUnits(out, whole.sliced(start));
    return Value::fromText(std::move(replaced));
}

} // namespace

Value textSlice(Value text, qsizetype from, qsizetype to)
{
    const qsizetype length = text.asText().size();
    if (from == 0 && to == length)
        return text;
    if (QString *sole = text.soleText(); sole && keepsBuffer(to - from, length) && to > from) {
        sole->truncate(to);
        sole->remove(0, from);
        return text;
    }
    return piece(text.asText(), from, to);
}

Value textMethod(Value receiver, const QString &name, Arguments args)
{
    if (named(name, u"upper"))
        return changeCase(std::move(receiver), true);
    if (named(name, u"lower"))
        return changeCase(std::move(receiver), false);
    if (named(name, u"strip"))
        return strip(std::move(receiver));
    if (named(name, u"split"))
        return split(receiver.asText(), args);
    if (named(name, u"join"))
        return join(receiver.asText(), args);
    if (named(name, u"replace"))
        return replace(std::move(receiver), args);
    throw noSuchMethodError(u"el texto", name, u"(¿quisiste decir upper, lower, strip, split, join o replace?)");
}

} // namespace zemarill
