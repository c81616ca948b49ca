/*
 * Writes a world's JSON as text in the course layout. laidOut starts write at the top level; write
 * puts a value on one line when staysInline allows it, and otherwise opens it one member per line,
 * recursing with the indent, the length of the text before each value, and a Lines mode that makes
 * every item of altSolutions a single tight line. Lengths count code points, since texts are
 * dumped as UTF-8 rather than escaped.
 */
#include "tools/course/content_layout.h"

#include <algorithm>
#include <string>

namespace zemarill::course {
namespace {

// A slot object, which the layout keeps on one line, as it keeps a list of them that fits.
constexpr std::size_t maxLineLength = 108;

bool isScalar(const Json &value)
{
    return !value.is_structured();
}

bool hasOnlyKeys(const Json &value, std::initializer_list<const char *> keys)
{
    // An object whose every key is among keys; missing keys are allowed and an empty object
    // qualifies.
    return value.is_object() && std::all_of(value.items().begin(), value.items().end(), [&](const auto &item) {
               return std::any_of(keys.begin(), keys.end(), [&](const char *key) { return item.key() == key; });
           });
}

bool isSlot(const Json &value)
{
    return hasOnlyKeys(value, {"options", "dropdown"});
}

bool isSolutionLine(const Json &value)
{
    return hasOnlyKeys(value, {"template", "answers", "indent"});
}

bool isHoleChoice(const Json &value)
{
    return hasOnlyKeys(value, {"line", "hole", "also"});
}

// Scalars and lists of them, however deep.
bool isPlainList(const Json &value)
{
    return isScalar(value) || (value.is_array() && std::all_of(value.begin(), value.end(), [](const Json &v) {
                                   return isPlainList(v);
                               }));
}

std::string scalarText(const Json &value)
{
    // Compact dump with ensure_ascii off, so accented letters stay as UTF-8 bytes instead of
    // escapes.
    return value.dump(-1, ' ', false);
}

// tight: without the spaces after commas and colons, as generated alternatives are written.
std::string inlineText(const Json &value, bool tight = false)
{
    if (isScalar(value))
        return scalarText(value);
    std::string text(1, value.is_array() ? '[' : '{');
    bool first = true;
    for (const auto &item : value.items()) {
        if (!first)
            text += tight ? "," : ", ";
        first = false;
        if (value.is_object())
            text += scalarText(Json(item.key())) + (tight ? ":" : ": ");
        text += inlineText(item.value(), tight);
    }
    text += value.is_array() ? ']' : '}';
    return text;
}

std::size_t codePoints(const std::string &text)
{
    // Counts every byte that is not a UTF-8 continuation byte (10xxxxxx), so "ñ", two bytes,
    // counts as 1.
    return std::size_t(std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

bool staysInline(const Json &value, std::size_t prefixLength)
{
    // Small records and plain lists stay inline whatever their length; only a list of slots is
    // measured against maxLineLength, counting the text already on the line.
    if (value.empty() || isPlainList(value) || isSlot(value) || isSolutionLine(value) || isHoleChoice(value))
        return true;
    return value.is_array() && std::all_of(value.begin(), value.end(), isSlot)
           && prefixLength + codePoints(inlineText(value)) <= maxLineLength;
}

// Generated alternatives take one tight line each, however long.
enum class Lines { asFits, one, onePerItem };

void write(std::string &out, const Json &value, std::size_t indent, std::size_t prefixLength, Lines lines)
{
    if (value.empty() || lines == Lines::one || (lines == Lines::asFits && staysInline(value, prefixLength))) {
        out += inlineText(value, lines == Lines::one);
        return;
    }
    const std::string pad(indent + 2, ' ');
    out += value.is_array() ? "[\n" : "{\n";
    bool first = true;
    for (const auto &item : value.items()) {
        if (!first)
            out += ",\n";
        first = false;
        out += pad;
        std::string prefix;
        if (value.is_object())
            prefix = scalarText(Json(item.key())) + ": ";
        out += prefix;
        // altSolutions makes its array go one item per line, and that array's items are then
        // forced onto one tight line each; any other member is laid out as fits.
        const Lines itemLines = value.is_object() ? (item.key() == "altSolutions" ? Lines::onePerItem : Lines::asFits)
                                                  : (lines == Lines::onePerItem ? Lines::one : Lines::asFits);
        write(out, item.value(), indent + 2, pad.size() + codePoints(prefix), itemLines);
    }
    out += '\n' + std::string(indent, ' ') + (value.is_array() ? ']' : '}');
}

} // namespace

QByteArray laidOut(const Json &world)
{
    std::string out;
    write(out, world, 0, 0, Lines::asFits);
    out += '\n';
    return QByteArray::fromStdString(out);
}

} // namespace zemarill::course
