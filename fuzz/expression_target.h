#pragma once

#include <QString>

namespace zemarill::fuzz {

// Tokenizes, compiles and evaluates one text as an expression, a comma list and print arguments,
// with a small step limit. Returns normally when every attempt ended in a value, a PyRuntimeError
// or an EngineError; prints the text and aborts on anything else.
void runExpressionInput(const QString &text);

} // namespace zemarill::fuzz
