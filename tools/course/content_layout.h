#pragma once

#include "engine/base/json_fields.h"

#include <QByteArray>

namespace zemarill::course {

// A world file's text in the course's layout: two-space indents, one key a line, with the small
// records (slots, solution lines, lists of texts) kept on one line, and each generated alternative
// on a line of its own, without spaces. Ends with a line feed.
QByteArray laidOut(const Json &world);

} // namespace zemarill::course
