/*
 * Turns values into the text users see: decimal ints, floats in their shortest exact form, the
 * Spanish kind names used in messages, and the printed form of containers. stringify handles
 * scalars itself and passes lists, tuples and dictionaries to reprValue, which runs a ReprWriter.
 * The writer calls stringify back for any element that is neither a text nor a container. Every
 * append checks the length first, and a stack of the containers being written catches
 * self-reference and caps nesting.
 */
#include "engine/values/value_ops.h"

#include "engine/base/messages.h"
#include "engine/values/run_context.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <string_view>

namespace zemarill {

namespace {

// How many containers may be open at once before the writer stops with a too-deep error instead of
// recursing further.
constexpr int maxPrintNesting = 500;

// Builds the printed form of one value. write recurses through the elements, and m_open holds the
// chain of containers currently being written.
class ReprWriter {
public:
    void write(const Value &v)
    {
        switch (v.kind()) {
        case ValueKind::text: {
            const QString &text = v.asText();
            appendChecked(u"'");
            // A text is copied only when it holds a single quote, and each inner quote becomes \'
            // so that it's prints as 'it\'s'.
            if (text.contains(u'\''))
                appendChecked(QString(text).replace(u'\'', QStringLiteral("\\'")));
            else
                appendChecked(text);
            appendChecked(u"'");
            return;
        }
        case ValueKind::list:
            writeSequence(v, u"[", u"]", u"[...]");
            return;
        case ValueKind::tuple:
            // A one-element tuple closes with ",)", so (5,) is not read as a parenthesised 5.
            writeSequence(v, u"(", v.sequenceItems().size() == 1 ? u",)" : u")", u"(...)");
            return;
        case ValueKind::dict:
            writeDict(v);
            return;
        default:
            appendChecked(stringify(v));
        }
    }

    QString take() { return std::move(m_out); }

private:
    // Checks the length the text would reach before appending, so output longer than maxTextLength
    // fails as a MemoryError instead of growing.
    void appendChecked(QStringView text)
    {
        checkSequenceLength(std::uint64_t(m_out.size()) + std::uint64_t(text.size()), u"el texto", u"caracteres");
        m_out += text;
    }

    // Answers false when the container is already being written: a list that holds itself.
    bool enter(const Value &v)
    {
        // Cycles are found by identity, but only along the open chain. A list that appears twice
        // side by side is written twice, while one that holds itself shows the cycle marker: a =
        // [1]; a.append(a) prints [1, [...]].
        for (const HeapObject *open : m_open)
            if (open == v.object())
                return false;
        if (m_open.size() >= maxPrintNesting)
            throw tooDeepError(u"listas anidadas", u"mostrarlas como texto");
        m_open.push_back(v.object());
        return true;
    }

    void writeSequence(const Value &v, QStringView open, QStringView close, QStringView cycle)
    {
        if (!enter(v)) {
            appendChecked(cycle);
            return;
        }
        appendChecked(open);
        const ValueList &items = v.sequenceItems();
        // Every position except the first gets a ", " separator before it.
        walkPositions(items.size(), [&](std::size_t i) {
            if (i > 0)
                appendChecked(u", ");
            write(items[i]);
            return true;
        });
        appendChecked(close);
        // Popping after the close restores the chain as it was on entry, so sibling containers are
        // not taken for cycles.
        m_open.pop_back();
    }

    void writeDict(const Value &v)
    {
        if (!enter(v)) {
            appendChecked(u"{...}");
            return;
        }
        appendChecked(u"{");
        const std::vector<PyDict::Entry> &entries = v.asDict().entries();
        walkPositions(entries.size(), [&](std::size_t i) {
            if (i > 0)
                appendChecked(u", ");
            write(entries[i].key);
            appendChecked(u": ");
            write(entries[i].value);
            return true;
        });
        appendChecked(u"}");
        m_open.pop_back();
    }

    QString m_out;
    std::vector<const HeapObject *> m_open;
};

// The decimal digits of an int, with "-" in front when negative.
struct IntDigits {
    // std::to_chars writes no terminator, so size is where it stopped. 24 chars cover the 20 that
    // the smallest int64 needs with its sign.
    explicit IntDigits(std::int64_t v)
        : size(std::to_chars(buffer.data(), buffer.data() + buffer.size(), v).ptr - buffer.data())
    {
    }
    std::array<char, 24> buffer{};
    qsizetype size;
};

} // namespace

QString formatInt(std::int64_t v)
{
    const IntDigits digits(v);
    return QString::fromLatin1(digits.buffer.data(), digits.size);
}

Value intText(std::int64_t v)
{
    const IntDigits digits(v);
    Value text = Value::newText(digits.size);
    // Each ASCII digit widens to one UTF-16 unit and fills the text that newText sized to the
    // digit count.
    std::copy_n(digits.buffer.data(), digits.size, reinterpret_cast<char16_t *>(text.soleText()->data()));
    return text;
}

QString typeName(const Value &v)
{
    switch (v.kind()) {
    case ValueKind::integer:
        return QStringLiteral("un número");
    case ValueKind::real:
        return QStringLiteral("un número decimal");
    case ValueKind::boolean:
        return QStringLiteral("un booleano");
    case ValueKind::text:
        return QStringLiteral("texto");
    case ValueKind::list:
        return QStringLiteral("una lista");
    case ValueKind::tuple:
        return QStringLiteral("una tupla");
    case ValueKind::dict:
        return QStringLiteral("un diccionario");
    case ValueKind::function:
    case ValueKind::lambda:
        return QStringLiteral("una función");
    case ValueKind::foreign:
        return v.asForeign().typeName();
    case ValueKind::voidResult:
        break;
    }
    // voidResult and any kind not listed end up with this name.
    return QStringLiteral("VoidCallResult");
}

QString formatFloat(double v)
{
    if (std::isnan(v))
        return QStringLiteral("NaN");
    if (std::isinf(v))
        return v > 0 ? QStringLiteral("Infinity") : QStringLiteral("-Infinity");
    // The shortest round-trip digits come as d.ddde±XX; lay them out again.
    std::array<char, 40> buffer{};
    // Scientific form with no precision gives the shortest digits that read back exactly; for
    // example, 123.45 gives 1.2345e+02.
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), v, std::chars_format::scientific);
    const std::string_view text(buffer.data(), std::size_t(result.ptr - buffer.data()));
    const std::size_t e = text.find('e');
    // The sign is taken from the raw text, so -0.0, written as -0e+00, keeps it: digits 0,
    // exponent 0, giving -0.0.
    const bool negative = text.front() == '-';
    std::string digits;
    // Keeps only the mantissa digits, dropping the sign and the point: 1.2345 gives 12345.
    for (const char c : text.substr(0, e))
        if (c >= '0' && c <= '9')
            digits += c;
    int exponent = 0;
    std::string_view exponentText = text.substr(e + 1);
    if (exponentText.front() == '+')
        exponentText.remove_prefix(1);
    // The '+' was stripped because from_chars rejects a leading plus.
    std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);

    std::string out = negative ? "-" : "";
    const int count = int(digits.size());
    // Exponents from -6 to 20 use fixed notation and the rest use scientific, so 1e-7 and 1e21
    // keep an exponent.
    if (exponent >= -6 && exponent <= 20) {
        if (exponent >= 0) {
            const int whole = exponent + 1;
            // For a whole value, zeros pad out the integer part and .0 is added: 1e+02 has digits
            // 1 and whole 3, giving 100.0.
            if (count <= whole) {
                out += digits;
                out.append(std::size_t(whole - count), '0');
                out += ".0";
            } else {
                // Here the point falls inside the digits: 12345 with whole 3 gives 123.45.
                out += digits.substr(0, std::size_t(whole));
                out += '.';
                out += digits.substr(std::size_t(whole));
            }
        } else {
            // Zeros follow the point: exponent -3 with digits 15 gives 0.0015.
            out += "0.";
            out.append(std::size_t(-exponent - 1), '0');
            out += digits;
        }
    } else {
        // The exponent loses its padding: 1.5e-07 becomes 1.5e-7.
        out += digits.front();
        if (count > 1) {
            out += '.';
            out += digits.substr(1);
        }
        out += exponent < 0 ? "e-" : "e+";
        out += std::to_string(std::abs(exponent));
    }
    return QString::fromLatin1(out.data(), qsizetype(out.size()));
}

QString stringify(const Value &v)
{
    switch (v.kind()) {
    case ValueKind::boolean:
        return v.asBool() ? QStringLiteral("True") : QStringLiteral("False");
    case ValueKind::integer:
        return formatInt(v.asInt());
    case ValueKind::real:
        return formatFloat(v.asFloat());
    case ValueKind::text:
        return v.asText();
    case ValueKind::list:
    case ValueKind::tuple:
    case ValueKind::dict:
        // Containers use their printed form, so a text inside a list gets quotes and a bare text
        // does not.
        return reprValue(v);
    case ValueKind::function:
        return QStringLiteral("<función ") + v.asFunction().name + QStringLiteral(">");
    case ValueKind::lambda:
        return QStringLiteral("<función lambda>");
    case ValueKind::foreign:
        return v.asForeign().text();
    case ValueKind::voidResult:
        break;
    }
    return QStringLiteral("<sin valor>");
}

QString reprValue(const Value &v)
{
    // Only texts and containers need the writer. A lone text still gets quotes here, unlike in
    // stringify.
    if (!v.isText() && !v.isList() && !v.isTuple() && !v.isDict())
        return stringify(v);
    ReprWriter writer;
    writer.write(v);
    return writer.take();
}

} // namespace zemarill
