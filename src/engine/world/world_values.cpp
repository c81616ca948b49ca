/*
 * Gives the turtle world's interpreter values their type names, printed text and indexing. A
 * turtle is indexed by text keys into its own attribute dictionary. A patch grid is indexed by
 * row, which yields a fresh PyPatchRow holding the shared grid and the row number. That row is
 * indexed by column to read or assign a cell's colour as a tuple, so grid[row][column] works while
 * assigning to grid[row] is refused.
 */
#include "engine/world/world_values.h"

#include "engine/base/messages.h"
#include "engine/base/py_runtime_error.h"
#include "engine/values/value_ops.h"
#include "engine/world/conversions.h"
#include "engine/world/patch_grid.h"
#include "engine/world/turtle_state.h"

namespace zemarill {

namespace {

// The column of a row, checked.
int columnOf(const PatchGrid &grid, const Value &key)
{
    // A negative column is out of range; it does not count from the end.
    if (!key.isInt())
        throwIndexNotInt(key);
    const std::int64_t k = key.asInt();
    if (k < 0 || k >= grid.cols)
        throw outOfRangeError(u"la columna", k, u"la cuadrícula de parches", grid.cols, u"columnas");
    return int(k);
}

} // namespace

PyTurtle::PyTurtle(std::shared_ptr<TurtleState> state)
    : ForeignObject(std::uint8_t(worldKind)), state(std::move(state))
{
}

QString PyTurtle::typeName() const
{
    return QStringLiteral("una tortuga");
}

QString PyTurtle::text() const
{
    const TurtlePoint at = state->position;
    return QStringLiteral("Turtle(x=") + formatFloat(at.x) + QStringLiteral(", y=") + formatFloat(at.y)
        + QStringLiteral(")");
}

// Reading an attribute that was never set raises; there is no default value.
Value PyTurtle::item(const Value &key) const
{
    if (!key.isText())
        throw PyRuntimeError(messages::turtleAttrReadKey.toString());
    if (const Value *found = attrs.find(key))
        return *found;
    const QString &name = key.asText();
    throw turtleAttrMissingError(name);
}

void PyTurtle::setItem(const Value &key, const Value &value)
{
    if (!key.isText())
        throw PyRuntimeError(messages::turtleAttrAssignKey.toString());
    // Any value may be stored under a text key, replacing an earlier one.
    attrs.set(key, value);
}

PyPatches::PyPatches(std::shared_ptr<PatchGrid> grid)
    : ForeignObject(std::uint8_t(worldKind)), grid(std::move(grid))
{
}

QString PyPatches::typeName() const
{
    return QStringLiteral("una cuadrícula de parches");
}

QString PyPatches::text() const
{
    return QStringLiteral("Patches(") + formatInt(grid->rows) + u'x' + formatInt(grid->cols) + u')';
}

Value PyPatches::item(const Value &key) const
{
    if (!key.isInt())
        throwIndexNotInt(key);
    const std::int64_t k = key.asInt();
    // As with columns, a negative row is rejected rather than counted from the end.
    if (k < 0 || k >= grid->rows)
        throw outOfRangeError(u"la fila", k, u"la cuadrícula de parches", grid->rows, u"filas");
    // The row value shares the grid, so assignments made through it reach the grid itself.
    return Value(makeRef<PyPatchRow>(grid, k));
}

void PyPatches::setItem(const Value &, const Value &)
{
    throw PyRuntimeError(messages::gridAssignNeedsRow.toString());
}

PyPatchRow::PyPatchRow(std::shared_ptr<PatchGrid> grid, std::int64_t row)
    : ForeignObject(std::uint8_t(worldKind)), grid(std::move(grid)), row(row)
{
}

QString PyPatchRow::typeName() const
{
    return QStringLiteral("una fila de parches");
}

QString PyPatchRow::text() const
{
    return QStringLiteral("Patches(") + formatInt(grid->rows) + u'x' + formatInt(grid->cols) + QStringLiteral(")[")
        + formatInt(row) + u']';
}

Value PyPatchRow::item(const Value &key) const
{
    // The row was checked when this row value was made; only the column is checked here.
    return colorHexToTuple(grid->color(int(row), columnOf(*grid, key)));
}

void PyPatchRow::setItem(const Value &key, const Value &value)
{
    // The column is checked before the value is converted to a colour, and the cell changes only
    // after both succeed.
    const int column = columnOf(*grid, key);
    grid->setColor(int(row), column, turtleColorFrom(value));
}

} // namespace zemarill
