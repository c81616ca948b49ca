/*
 * Turns the exception that ended a run into what its owner shows. A PyRuntimeError gives its
 * message as a program error. Anything else is marked unexpected and gets the first message that
 * fits: an EngineError's message, a Spanish memory text, what(), or a generic text.
 */
#include "engine/run/run_failure.h"

#include "engine/base/py_runtime_error.h"

#include <new>

namespace zemarill {

std::optional<RunFailure> describeRunError(const std::exception_ptr &error)
{
    if (!error)
        return std::nullopt;
    try {
        // Rethrows the error so that the catch clauses below can tell its type. The first clause
        // that matches decides the result.
        std::rethrow_exception(error);
    } catch (const PyRuntimeError &e) {
        return RunFailure{e.message(), false};
    } catch (const EngineError &e) {
        return RunFailure{e.message(), true};
    } catch (const std::bad_alloc &) {
        // Its own text is the library's, in English ("std::bad_alloc").
        return RunFailure{QStringLiteral("el programa usa demasiada memoria."), true};
    } catch (const std::exception &e) {
        return RunFailure{QString::fromUtf8(e.what()), true};
    } catch (...) {
        return RunFailure{QStringLiteral("error desconocido"), true};
    }
}

} // namespace zemarill
