#pragma once

#include <QString>

namespace zemarill {

// The kinds of terminal line, each drawn in the colour of its place.
enum class TermLineKind { output, echoInput, error, info };

// One line of the terminal. Made by the run's owner from output, typed input, errors and notices.
struct TermLine {
    QString text;
    TermLineKind kind = TermLineKind::output;

    friend bool operator==(const TermLine &, const TermLine &) = default;
};

} // namespace zemarill
