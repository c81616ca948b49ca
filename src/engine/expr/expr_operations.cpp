/*
 * Answers whether a name is one of the fourteen runtime reporters, by exact linear search of a
 * fixed list, and raises an unbound name's NameError out of line.
 */
#include "engine/expr/expr_operations.h"

#include <algorithm>
#include <array>

namespace zemarill {

bool isRuntimeReporterName(QStringView name)
{
    static constexpr std::array<QStringView, 14> names{
        u"Turtle", u"Patches",    u"random",  u"randint", u"gauss",      u"ticks",         u"turtle_speed",
        u"slider", u"key_pressed", u"key_just_pressed", u"mouse_x", u"mouse_y", u"mouse_down", u"mouse_clicked"};
    return std::find(names.begin(), names.end(), name) != names.end();
}

void throwUnboundName(Symbol name)
{
    throw unboundNameError(name.text());
}

} // namespace zemarill
