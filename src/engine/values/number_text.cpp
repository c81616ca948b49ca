/*
 * Turns program text into numbers. A regular expression first accepts only the literal's shape,
 * then std::from_chars converts the digits. A real outside the doubles' range is not rejected: it
 * is judged from its exponent and whole digits alone. An integer is read as an unsigned magnitude
 * and checked against the signed limit of its sign.
 */
#include "engine/values/number_text.h"

#include <QByteArray>
#include <QRegularExpression>

#include <algorithm>
#include <charconv>
#include <limits>

namespace zemarill {

std::optional<double> parseRealText(const QString &text)
{
    static const QRegularExpression literal(
        QStringLiteral("^[+-]?(Infinity|NaN|([0-9]+\\.?[0-9]*|\\.[0-9]+)([eE][+-]?[0-9]+)?)$"));
    if (!literal.match(text).hasMatch())
        return std::nullopt;
    const bool negative = text.startsWith(u'-');
    const QByteArray body = (text.startsWith(u'-') || text.startsWith(u'+') ? text.mid(1) : text).toLatin1();
    double value = 0;
    if (body == "Infinity") {
        value = std::numeric_limits<double>::infinity();
    } else if (body == "NaN") {
        value = std::numeric_limits<double>::quiet_NaN();
    } else {
        const auto [end, error] = std::from_chars(body.data(), body.data() + body.size(), value);
        if (error == std::errc::result_out_of_range) {
            // Beyond the doubles: overflow reads as Infinity, underflow as 0, as the literal does.
            const qsizetype e = body.indexOf('e') >= 0 ? body.indexOf('e') : body.indexOf('E');
            const QByteArray mantissa = e >= 0 ? body.left(e) : body;
            std::int64_t exponent = 0;
            if (e >= 0) {
                const QByteArray digits = body.mid(e + 1);
                const char *first = digits.data() + (digits.startsWith('+') ? 1 : 0);
                // An exponent too long for 64 bits is clamped to half the limit, so adding the
                // digit count below cannot overflow while keeping its sign.
                if (std::from_chars(first, digits.data() + digits.size(), exponent).ec != std::errc())
                    exponent = digits.startsWith('-') ? std::numeric_limits<std::int64_t>::min() / 2
                                                      : std::numeric_limits<std::int64_t>::max() / 2;
            }
            const qsizetype point = mantissa.indexOf('.');
            const QByteArray whole = point >= 0 ? mantissa.left(point) : mantissa;
            const auto firstSignificant =
                std::find_if(whole.begin(), whole.end(), [](char c) { return c != '0'; });
            const std::int64_t significantWhole = whole.end() - firstSignificant;
            // The value's decimal order is roughly the exponent plus the whole part's significant
            // digits. For example, "123e400" gives 400 + 3 > 0, so Infinity. "0.5e-400" gives -400
            // + 0, so 0.
            value = exponent + significantWhole > 0 ? std::numeric_limits<double>::infinity() : 0.0;
        } else if (error != std::errc() || end != body.data() + body.size()) {
            return std::nullopt;
        }
    }
    // The sign is applied last, so "-Infinity" and "-NaN" also carry it.
    return negative ? -value : value;
}

std::optional<std::int64_t> parseIntegerText(const QString &text)
{
    static const QRegularExpression literal(QStringLiteral("^([+-]?)(?:([0-9]+)|0x([0-9A-Fa-f]+))$"));
    const QRegularExpressionMatch match = literal.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    const bool negative = match.captured(1) == u"-";
    const bool hex = match.hasCaptured(3);
    const QByteArray digits = (hex ? match.captured(3) : match.captured(2)).toLatin1();
    std::uint64_t magnitude = 0;
    const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), magnitude, hex ? 16 : 10);
    if (error != std::errc() || end != digits.data() + digits.size())
        return std::nullopt;
    // A negative magnitude may reach 2^63, because -2^63 fits in int64 while +2^63 does not.
    const std::uint64_t limit = negative ? (std::uint64_t(1) << 63) : (std::uint64_t(1) << 63) - 1;
    if (magnitude > limit)
        return std::nullopt;
    // The subtraction wraps in unsigned arithmetic. For example, a magnitude of 2^63 becomes the
    // int64 minimum.
    return negative ? std::int64_t(0 - magnitude) : std::int64_t(magnitude);
}

} // namespace zemarill
