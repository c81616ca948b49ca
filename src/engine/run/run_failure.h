#pragma once

#include <QString>

#include <exception>
#include <optional>

namespace zemarill {

// How a run ended in error, as its owner shows it: a program error's Spanish message, or an
// unexpected error (the engine's own, or anything else) that the owner words itself.
struct RunFailure {
    QString message;
    bool unexpected = false;
};

// None for a run that ended normally or was cancelled (a null error).
std::optional<RunFailure> describeRunError(const std::exception_ptr &error);

} // namespace zemarill
