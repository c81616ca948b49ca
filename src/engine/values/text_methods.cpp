#include "engine/values/text_methods.h"

#include "engine/base/messages.h"
#include "engine/base/py_runtime_error.h"
#include "engine/values/value_messages.h"
#include "engine/values/value_ops.h"

#include <QStringView>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace zemarill {

namespace {

PyRuntimeError error(const QString &text)
{
    return PyRuntimeError(text);
}

char16_t *unitsOf(QString &text)
{
    return reinterpret_cast<char16_t *>(text.data()); // detaches a buffer shared with another text
}

const char16_t *unitsOf(const QString &text)
{
    return reinterpret_cast<const char16_t *>(text.constData());
}

bool named(const QString &name, std::u16string_view method)
{
    // Compared unit by unit: the names are a few units long, and most differ at the first.
    if (std::size_t(name.size()) != method.size())
        return false;
    const char16_t *units = unitsOf(name);
    for (std::size_t i = 0; i < method.size(); ++i) {
        if (units[i] != method[i])
            return false;
    }
    return true;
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

// Whether the case change of upper() (from a) or lower() (from A) changes this unit.
bool changesCase(char16_t unit, char16_t firstLetter)
{
    return char16_t(unit - firstLetter) < 26;
}

// Converts the ASCII letters of n units into out, which may be the units themselves; answers
// whether any unit is not ASCII, for the Unicode tables to convert then. Four units at a time,
// each in its own 16 bits of a word: a unit with its top bit set is left alone, so no
// subtraction below borrows from its neighbour.
bool changeAsciiCase(const char16_t *units, char16_t *out, qsizetype n, char16_t firstLetter)
{
    constexpr std::uint64_t lanes = 0x0001'0001'0001'0001;
    constexpr std::uint64_t top = 0x8000 * lanes;
    const std::uint64_t from = firstLetter * lanes;
    const std::uint64_t past = (firstLetter + 26) * lanes;
    std::uint64_t seen = 0;
    qsizetype i = 0;
    for (; i + 4 <= n; i += 4) {
        std::uint64_t word;
        std::memcpy(&word, units + i, sizeof word);
        seen |= word;
        const std::uint64_t raised = word | top;
        const std::uint64_t letter = (raised - from) & ~(raised - past) & ~word & top;
        word ^= letter >> 10; // the top bit of a lane moved onto its case bit, 0x20
        std::memcpy(out + i, &word, sizeof word);
    }
    for (; i < n; ++i) {
        const char16_t unit = units[i];
        seen |= unit;
        out[i] = changesCase(unit, firstLetter) ? char16_t(unit ^ 0x20) : unit;
    }
    return (seen & (0xff80 * lanes)) != 0;
}

// upper() and lower(). ASCII letters are converted here, where the Unicode tables would do the
// same; a text with any other unit then goes through Qt's full case mapping as well (ß becomes
// SS), which leaves converted ASCII letters as they are.
Value changeCase(Value receiver, bool upper)
{
    const QString &text = receiver.asText();
    const char16_t *units = unitsOf(text);
    const qsizetype n = text.size();
    const char16_t firstLetter = upper ? u'a' : u'A';
    qsizetype first = 0;
    while (first < n && units[first] < 0x80 && !changesCase(units[first], firstLetter))
        ++first;
    if (first == n)
        return receiver;
    const auto fullMapping = [upper](QString &&converted) {
        return upper ? std::move(converted).toUpper() : std::move(converted).toLower();
    };
    if (QString *sole = receiver.soleText()) {
        char16_t *out = unitsOf(*sole);
        if (changeAsciiCase(out + first, out + first, n - first, firstLetter))
            *sole = fullMapping(std::move(*sole));
        return receiver;
    }
    Value changed = Value::newText(n);
    QString &result = *changed.soleText();
    char16_t *out = unitsOf(result);
    std::memcpy(out, units, std::size_t(first) * sizeof(char16_t));
    if (changeAsciiCase(units + first, out + first, n - first, firstLetter))
        result = fullMapping(std::move(result));
    return changed;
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
    return Value::textOf(QStringView(text).sliced(from, to - from));
}

Value splitOnWhiteSpace(const QString &text)
{
    const char16_t *units = unitsOf(text);
    const qsizetype n = text.size();
    const auto space = [units](qsizetype i) { return QChar(units[i]).isSpace(); };
    ValueList pieces;
    // Room for the words of a sentence at once, and no more for a text of millions of units.
    pieces.reserve(std::size_t(std::min<qsizetype>(n / 2 + 1, 32)));
    for (qsizetype i = 0;;) {
        while (i < n && space(i))
            ++i;
        if (i == n)
            break;
        const qsizetype start = i;
        while (i < n && !space(i))
            ++i;
        pieces.push_back(piece(text, start, i));
    }
    return Value::newList(std::move(pieces));
}

// The next occurrence of what in text at or after from, or -1; a single unit is looked for
// directly, without the general search's preparations at every call.
qsizetype find(QStringView text, QStringView what, qsizetype from)
{
    if (what.size() != 1)
        return text.indexOf(what, from);
    const char16_t *const units = text.utf16();
    const char16_t *const end = units + text.size();
    const char16_t *const found = std::find(units + from, end, what.front().unicode());
    return found == end ? -1 : found - units;
}

Value split(const QString &text, Arguments args)
{
    if (args.empty())
        return splitOnWhiteSpace(text);
    if (!args[0].isText() || args[0].asText().isEmpty())
        throw error(messages::splitSeparator.toString());
    const QStringView separator = args[0].asText();
    const QStringView whole = text;
    ValueList pieces;
    qsizetype start = 0;
    for (qsizetype at = find(whole, separator, 0); at >= 0; at = find(whole, separator, start)) {
        pieces.push_back(piece(text, start, at));
        start = at + separator.size();
    }
    pieces.push_back(piece(text, start, text.size()));
    return Value::newList(std::move(pieces));
}

Value join(const QString &separator, Arguments args)
{
    if (args.size() != 1)
        throw error(messages::joinArgument.toString());
    const ValueList *items = asItemsList(args[0]);
    if (!items)
        throw needsKindError(u".join(...)", u"una lista o tupla", args[0]);
    std::uint64_t length = 0;
    for (const Value &item : *items) {
        if (!item.isText())
            throw error(messages::joinItemsText.toString());
        length += std::uint64_t(item.asText().size());
    }
    if (items->empty())
        return Value::fromText(QString());
    length += std::uint64_t(items->size() - 1) * std::uint64_t(separator.size()); // between the items only
    checkSequenceLength(length, u"el texto", u"caracteres");
    if (items->size() == 1)
        return items->front();
    Value joined = Value::newText(qsizetype(length));
    char16_t *out = unitsOf(*joined.soleText());
    for (std::size_t i = 0; i < items->size(); ++i) {
        if (i > 0) {
            copyUnits(out, separator);
            out += separator.size();
        }
        const QString &item = (*items)[i].asText();
        copyUnits(out, item);
        out += item.size();
    }
    return joined;
}

Value replace(Value receiver, Arguments args)
{
    if (args.size() != 2)
        throw error(messages::replaceArguments.toString());
    if (!args[0].isText() || !args[1].isText())
        throw error(messages::replaceTexts.toString());
    const QStringView old = args[0].asText();
    const QStringView replacement = args[1].asText();
    if (old.isEmpty())
        throw error(messages::replaceEmptyOld.toString());
    const QString &text = receiver.asText();
    const QStringView whole = text;
    // Measured first: a replacement may grow the text past the limit.
    std::uint64_t occurrences = 0;
    for (qsizetype at = find(whole, old, 0); at >= 0; at = find(whole, old, at + old.size()))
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
            for (qsizetype at = find(units, old, 0); at >= 0; at = find(units, old, at + old.size()))
                copyUnits(out + at, replacement);
            return receiver;
        }
    }
    Value replaced = Value::newText(text.size() + qsizetype(occurrences) * qsizetype(growth));
    char16_t *out = unitsOf(*replaced.soleText());
    qsizetype start = 0;
    for (qsizetype at = find(whole, old, 0); at >= 0; at = find(whole, old, start)) {
        copyUnits(out, whole.sliced(start, at - start));
        out += at - start;
        copyUnits(out, replacement);
        out += replacement.size();
        start = at + old.size();
    }
    copyUnits(out, whole.sliced(start));
    return replaced;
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
