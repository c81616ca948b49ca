/*
 * Converts script values into turtle-world settings: packed 32-bit colors, shape names, patch edge
 * modes and note frequencies. Each function matches texts without regard to letter case, and color
 * also takes an (r, g, b) list or tuple. Any other input raises a runtime error that names the
 * call and the forms it accepts. colorHexToTuple goes the other way and unpacks a color into its
 * three channel ints.
 */
#include "engine/world/conversions.h"

#include "engine/base/messages.h"
#include "engine/base/py_runtime_error.h"
#include "engine/values/value_messages.h"
#include "engine/values/value_ops.h"

#include <QRegularExpression>

#include <array>
#include <charconv>
#include <cmath>
#include <utility>

namespace zemarill {

namespace {

// Names are compared against the lowercased argument; "gray" and "grey" hold the same value.
constexpr std::array<std::pair<const char16_t *, std::uint32_t>, 12> colorNames{{
    {u"black", 0xFF1B1B1B},
    {u"white", 0xFFFFFFFF},
    {u"red", 0xFFE53935},
    {u"green", 0xFF43A047},
    {u"blue", 0xFF1E5FA8},
    {u"yellow", 0xFFFDD835},
    {u"orange", 0xFFFB8C00},
    {u"purple", 0xFF8B5FBF},
    {u"pink", 0xFFE0529C},
    {u"brown", 0xFF6D4C29},
    {u"gray", 0xFF757575},
    {u"grey", 0xFF757575},
}};

// These names are accepted without regard to case, and turtleShapeFrom returns the lowercased
// form.
constexpr std::array<const char16_t *, 13> shapeNames{
    u"turtle", u"wolf",     u"sheep",   u"bee",    u"ant",         u"bird",    u"point",
    u"arbol",  u"vehiculo", u"persona", u"flecha", u"computadora", u"servidor",
};

// Turns one element of an (r, g, b) sequence into a channel from 0 to 255; a non-number fails with
// a kind error naming the expected form.
int colorChannel(const Value &element)
{
    if (!element.isNumber())
        throw needsKindError(u"color(...) con (r, g, b)", u"3 números entre 0 y 255", element);
    const auto outOfRange = [] {
        return PyRuntimeError(messages::colorChannelRange.toString());
    };
    if (element.isInt()) {
        if (element.asInt() < 0 || element.asInt() > 255)
            throw outOfRange();
        return int(element.asInt());
    }
    // Floats are rounded, not truncated: 254.5 gives 255, 255.5 rounds to 256 and fails, and -0.4
    // rounds to -0, which passes as 0.
    const double d = element.asFloat();
    // NaN and the infinities fail before rounding, since no integer can come of them.
    if (!std::isfinite(d))
        throw EngineError(QStringLiteral("color(...) recibió ") + formatFloat(d)
                          + QStringLiteral(", que no se puede redondear a un entero."));
    const double rounded = std::round(d); // halves away from zero
    if (rounded < 0 || rounded > 255)
        throw outOfRange();
    return int(rounded);
}

} // namespace

std::uint32_t turtleColorFrom(const Value &v)
{
    // Lists and tuples both qualify, and any length other than 3 fails before any channel is read.
    if (const ValueList *items = asItemsList(v)) {
        if (items->size() != 3)
            throw PyRuntimeError(messages::colorThreeNumbers.toString());
        const int r = colorChannel((*items)[0]);
        const int g = colorChannel((*items)[1]);
        const int b = colorChannel((*items)[2]);
        // The color is packed with the top byte set: channels (1, 2, 3) give 0xFF010203.
        return 0xFF000000u + std::uint32_t(r) * 65536u + std::uint32_t(g) * 256u + std::uint32_t(b);
    }
    if (v.isText()) {
        const QString &text = v.asText();
        const QString lower = text.toLower();
        // Names are tried before the hex form, and the hex pattern accepts either letter case.
        for (const auto &[name, argb] : colorNames)
            if (lower == QStringView(name))
                return argb;
        static const QRegularExpression hex(QStringLiteral("^#[0-9A-Fa-f]{6}$"));
        if (hex.match(text).hasMatch())
            return 0xFF000000u | text.mid(1).toUInt(nullptr, 16);
        throw unrecognisedError(u"color(...)", text,
                                u"usa un nombre como \"red\"/\"blue\"/\"green\", un texto \"#RRGGBB\", o una tupla "
                                u"(r, g, b)");
    }
    throw needsKindError(u"color(...)", u"un texto o una tupla (r, g, b)", v);
}

Value colorHexToTuple(std::uint32_t argb)
{
    // The top byte is dropped, making this the inverse of the packing in turtleColorFrom.
    return Value::newTuple({Value::fromInt((argb >> 16) & 0xFF), Value::fromInt((argb >> 8) & 0xFF),
                            Value::fromInt(argb & 0xFF)});
}

QString turtleShapeFrom(const Value &v)
{
    if (!v.isText())
        throw needsKindError(u"shape(...)", u"un texto", v);
    const QString lower = v.asText().toLower();
    for (const char16_t *name : shapeNames)
        if (lower == QStringView(name))
            return lower;
    throw unrecognisedError(u"shape(...)", v.asText(),
                            u"usa \"turtle\", \"wolf\", \"sheep\", \"bee\", \"ant\", \"bird\", \"point\", \"arbol\", "
                            u"\"vehiculo\", \"persona\", \"flecha\", \"computadora\" o \"servidor\"");
}

PatchEdgeMode patchEdgeModeFrom(const Value &v)
{
    if (!v.isText())
        throw needsKindError(u"Patches(filas, columnas, modo)", u"un texto en \"modo\"", v);
    const QString lower = v.asText().toLower();
    if (lower == u"wrap")
        return PatchEdgeMode::wrap;
    if (lower == u"wall")
        return PatchEdgeMode::wall;
    throw unrecognisedError(u"Patches(filas, columnas, modo)", v.asText(), u"usa \"wrap\" o \"wall\"");
}

double noteFrequencyHz(const QString &text)
{
    // Surrounding spaces and letter case are ignored, and "silencio" is a rest of 0 Hz.
    const QString note = text.trimmed().toLower();
    if (note == u"silencio")
        return 0;
    // The octave may carry a sign, so a negative octave reaches the octave range error rather than
    // the unrecognised-note one.
    static const QRegularExpression pattern(QStringLiteral("^(do|re|mi|fa|sol|la|si)(#)?(-?\\d+)$"));
    const QRegularExpressionMatch match = pattern.match(note);
    if (!match.hasMatch())
        throw unrecognisedError(u"play_note(...)", text,
                                u"usa una nota de solfeo con octava (ej. \"do4\", \"sol#3\") o \"silencio\"");
    const QByteArray octaveText = match.captured(3).toLatin1();
    std::int64_t octave = 0;
    const auto [end, error] = std::from_chars(octaveText.data(), octaveText.data() + octaveText.size(), octave);
    // An octave too long for int64 makes from_chars report an error, and it fails here rather than
    // wrapping.
    if (error != std::errc() || end != octaveText.data() + octaveText.size())
        throw EngineError(QStringLiteral("play_note(...) recibió una octava demasiado larga: ")
                          + match.captured(3));
    if (octave < 0 || octave > 8)
        throw noteOctaveError(octave);
    // Semitones above do within one octave.
    static constexpr std::array<std::pair<const char16_t *, int>, 7> semitones{{
        {u"do", 0}, {u"re", 2}, {u"mi", 4}, {u"fa", 5}, {u"sol", 7}, {u"la", 9}, {u"si", 11},
    }};
    int p = 0;
    const QString syllable = match.captured(1);
    for (const auto &[name, semitone] : semitones)
        if (syllable == QStringView(name))
            p = semitone;
    // A sharp adds one semitone, so si# gives 12, the same pitch as do of the next octave.
    if (match.hasCaptured(2))
        ++p;
    // Equal temperament with la4 at 440 Hz: la4 gives 12*4 + 9 - 57 = 0, hence 440, while do4
    // gives 440·2^(-9/12), about 261.6 Hz.
    return 440.0 * std::pow(2.0, double(12 * octave + p - 57) / 12.0);
}

} // namespace zemarill
