#include "paint/world/number_labels.h"

#include <array>
#include <charconv>
#include <cmath>
#include <string_view>

namespace zemarill {
namespace {

// Room for every digit of a double written out exactly: up to 309 before the point and 1074 after.
using Digits = std::array<char, 1500>;
constexpr int exactDecimals = 1100;

std::string_view fixed(Digits &buffer, double value, int decimals)
{
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value, std::chars_format::fixed, decimals);
    return {buffer.data(), std::size_t(result.ptr - buffer.data())};
}

} // namespace

QString roundedText(double value, int decimals)
{
    if (!std::isfinite(value))
        return QString::number(value);
    Digits buffer{};
    // to_chars rounds a tie to even; a tie is a value whose exact digits past the last kept one
    // are a 5 and then only zeros.
    const std::string_view exact = fixed(buffer, value, exactDecimals);
    const std::string_view rest = exact.substr(exact.find('.') + 1 + std::size_t(decimals));
    if (rest.front() == '5' && rest.find_first_not_of('0', 1) == std::string_view::npos) {
        const double step = std::pow(10.0, -decimals) / 2;
        value += value < 0 ? -step : step;
    }
    return QString::fromLatin1(fixed(buffer, value, decimals));
}

QString wholeOrRounded(double value, int decimals)
{
    if (std::isfinite(value) && value == std::floor(value))
        return roundedText(value, 0);
    return roundedText(value, decimals);
}

} // namespace zemarill
