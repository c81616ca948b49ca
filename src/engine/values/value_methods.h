#pragma once

#include "engine/values/value.h"

#include <QString>

namespace zemarill {

// receiver.name(arguments) inside an expression. Methods that change a list without giving a
// useful value (append, sort ...) are statement blocks and are refused here with a message
// that says so. Every error is raised before anything changes. A receiver that nobody else holds
// may be reused for the result.
Value callMethod(Value receiver, const QString &name, Arguments args);

} // namespace zemarill
