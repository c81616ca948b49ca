// The methods of the turtle world's values inside an expression: those of a turtle and those of
// a patch grid. Every error is raised before anything changes.
#include "engine/world/world_values.h"

#include "engine/base/messages.h"
#include "engine/base/py_runtime_error.h"
#include "engine/values/value_ops.h"
#include "engine/world/conversions.h"
#include "engine/world/patch_grid.h"
#include "engine/world/turtle_state.h"

#include <optional>

namespace zemarill {

namespace {

// Wraps a message text in the interpreter's runtime error so the helpers below can throw it.
PyRuntimeError error(const QString &text)
{
    return PyRuntimeError(text);
}

// Turtle methods.

const TurtleState &otherTurtle(const QString &name, Arguments args)
{
    // Only a call with exactly one argument that is a turtle gets through; none, two, or a
    // non-turtle argument all raise otherTurtleError naming the method.
    const PyTurtle *other = args.size() == 1 ? asTurtle(args[0]) : nullptr;
    if (!other)
        throw otherTurtleError(name);
    return *other->state;
}

// Returns the candidate value closest to this turtle, as the list's own value, so the learner gets
// back that turtle with its named attributes.
Value nearestTurtle(const TurtleState &self, Arguments args)
{
    if (args.size() != 1 || !args[0].isList())
        throw error(messages::nearestNeedsList.toString());
    const ValueList &candidates = args[0].asList().items;
    std::optional<std::size_t> best;
    double bestDistance = 0;
    // Every item is type-checked as the loop reaches it, so a non-turtle item raises even after a
    // nearest turtle has been found.
    for (std::size_t i = 0; i < candidates.size(); ++i) {
        const Value &candidate = candidates[i];
        const PyTurtle *turtle = asTurtle(candidate);
        if (!turtle)
            throw nearestFoundError(typeName(candidate));
        const TurtleState &other = *turtle->state;
        // This turtle is skipped by the address of its state, so any value wrapping the same state
        // is skipped too.
        if (&other == &self)
            continue;
        const double distance = self.distanceTo(other);
        // The strict comparison keeps the first of equal distances: for distances 5, 3, 3, index 1
        // wins.
        if (!best || distance < bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    // The error is raised only when the list is empty or holds nothing but this turtle.
    if (!best)
        throw error(messages::nearestNeedsAnother.toString());
    return candidates[*best];
}

Value turtleMethod(const TurtleState &turtle, const QString &name, Arguments args)
{
    // Readers that take no arguments share this check; the result is always a float, even for
    // heading.
    const auto noArguments = [&](double result) {
        if (!args.empty())
            throw noArgumentsError(u'.' + name);
        return Value::fromFloat(result);
    };
    if (name == u"xcor")
        return noArguments(turtle.position.x);
    if (name == u"ycor")
        return noArguments(turtle.position.y);
    if (name == u"heading")
        return noArguments(turtle.heading);
    if (name == u"distance")
        return Value::fromFloat(turtle.distanceTo(otherTurtle(name, args)));
    if (name == u"towards")
        return Value::fromFloat(turtle.headingTowards(otherTurtle(name, args)));
    if (name == u"touching")
        return Value::fromBool(turtle.isTouching(otherTurtle(name, args)));
    if (name == u"nearest")
        return nearestTurtle(turtle, args);
    if (name == u"patch") {
        const PyPatches *patches = args.size() == 1 ? asPatches(args[0]) : nullptr;
        if (!patches)
            throw error(messages::patchNeedsGrid.toString());
        // Reports the cell under the turtle's position as a (row, column) tuple of integers.
        const auto [row, column] = patches->grid->rowColAt(turtle.position.x, turtle.position.y);
        return Value::newTuple({Value::fromInt(row), Value::fromInt(column)});
    }
    // Any other name ends here, including movement commands, which are statements and not
    // expressions.
    throw noSuchMethodError(u"una tortuga", name,
                            u"como expresión (¿quisiste decir xcor, ycor, heading, distance, towards, touching, "
                            u"nearest o patch? — forward/backward/right/left/penup/pendown/color/pensize/goto/"
                            u"setheading/stamp/clearstamps/circle/dot/write/fill son bloques sueltos en su propia "
                            u"línea, no expresiones)");
}

// Patch grid methods.

std::pair<int, int> checkedCell(const PatchGrid &grid, const QString &name, Arguments args)
{
    // The checks run in this order (argument count, whole numbers, bounds), so the error describes
    // the first thing wrong. Bounds are tested on the 64-bit values before narrowing to int.
    if (args.size() != 2)
        throw cellArgumentsError(name);
    if (!args[0].isInt() || !args[1].isInt())
        throw cellNotWholeError(name);
    if (!grid.inBounds(args[0].asInt(), args[1].asInt()))
        throw cellOutOfRangeError(args[0].asInt(), args[1].asInt(), u'.' + name + QStringLiteral("(...)"), grid);
    return {int(args[0].asInt()), int(args[1].asInt())};
}

// Each packed colour becomes a colour tuple, in the order the grid returns them.
Value colorTuples(const std::vector<std::uint32_t> &colors)
{
    ValueList out;
    out.reserve(colors.size());
    for (const std::uint32_t color : colors)
        out.push_back(colorHexToTuple(color));
    return Value::newList(std::move(out));
}

Value floatList(const std::vector<double> &values)
{
    ValueList out;
    out.reserve(values.size());
    for (const double value : values)
        out.push_back(Value::fromFloat(value));
    return Value::newList(std::move(out));
}

// The same row and column checks as checkedCell, with attr's own messages, followed by a check
// that the key is a text.
Value attrMethod(const PatchGrid &grid, Arguments args)
{
    if (args.size() != 3)
        throw error(messages::attrArguments.toString());
    if (!args[0].isInt() || !args[1].isInt())
        throw cellNotIntError(u".attr(fila, columna, clave)");
    const std::int64_t row = args[0].asInt();
    const std::int64_t column = args[1].asInt();
    if (!grid.inBounds(row, column))
        throw cellOutOfRangeError(row, column, u".attr(...)", grid);
    if (!args[2].isText())
        throw error(messages::attrKey.toString());
    const QString &key = args[2].asText();
    if (const auto value = grid.getAttr(int(row), int(column), key))
        return *value;
    // The missing-key error names the cell as "row, column", for example "2, 3".
    const QString cell = QString::number(row) + QStringLiteral(", ") + QString::number(column);
    throw cellAttrMissingError(cell, key);
}

// heatcolor reads no cell: it only turns three numbers, integers or floats, into an RGB tuple of
// integers.
Value heatColorMethod(Arguments args)
{
    if (args.size() != 3)
        throw error(messages::heatColorArguments.toString());
    for (const Value &arg : args)
        if (!arg.isNumber())
            throw error(messages::heatColorNumbers.toString());
    const auto rgb = PatchGrid::heatColor(args[0].numberAsDouble(), args[1].numberAsDouble(), args[2].numberAsDouble());
    return Value::newTuple({Value::fromInt(rgb[0]), Value::fromInt(rgb[1]), Value::fromInt(rgb[2])});
}

// Each cell-reading method validates its arguments through checkedCell before touching the grid,
// so a bad call changes and reads nothing.
Value gridMethod(const PatchGrid &grid, const QString &name, Arguments args)
{
    if (name == u"value") {
        const auto [r, c] = checkedCell(grid, name, args);
        return Value::fromFloat(grid.value(r, c));
    }
    if (name == u"neighbors") {
        const auto [r, c] = checkedCell(grid, name, args);
        return colorTuples(grid.neighborsColorHex(r, c));
    }
    if (name == u"neighbors4") {
        const auto [r, c] = checkedCell(grid, name, args);
        return colorTuples(grid.neighborsColorHex4(r, c));
    }
    if (name == u"neighborvalues") {
        const auto [r, c] = checkedCell(grid, name, args);
        return floatList(grid.neighborValues(r, c));
    }
    if (name == u"neighborvalues4") {
        const auto [r, c] = checkedCell(grid, name, args);
        return floatList(grid.neighborValues4(r, c));
    }
    if (name == u"sealed") {
        const auto [r, c] = checkedCell(grid, name, args);
        return Value::fromBool(grid.isSealed(r, c));
    }
    if (name == u"gradient") {
        const auto [r, c] = checkedCell(grid, name, args);
        return Value::fromFloat(grid.gradientAngle(r, c));
    }
    if (name == u"attr")
        return attrMethod(grid, args);
    if (name == u"heatcolor")
        return heatColorMethod(args);
    throw noSuchMethodError(u"una cuadrícula de parches", name,
                            u"como expresión (¿quisiste decir neighbors, neighbors4, value, neighborvalues, "
                            u"neighborvalues4, attr, sealed, heatcolor o gradient? — diffuse/setvalue/diffusevalue/"
                            u"setattr/setsealed/legend son bloques sueltos en su propia línea, no expresiones)");
}

} // namespace

// The wrapper only delegates; the state it passes is shared with the turtle world.
Value PyTurtle::callMethod(const QString &name, Arguments args)
{
    return turtleMethod(*state, name, args);
}

Value PyPatches::callMethod(const QString &name, Arguments args)
{
    return gridMethod(*grid, name, args);
}

} // namespace zemarill
