// The statements of the turtle world and of the patch grids.
#include "engine/base/messages.h"
#include "engine/run/control_signals.h"
#include "engine/world/conversions.h"
#include "engine/run/mini_python.h"
#include "engine/world/patch_grid.h"
#include "engine/base/py_runtime_error.h"
#include "engine/world/turtle_state.h"
#include "engine/world/world_values.h"
#include "engine/values/value_messages.h"
#include "engine/values/value_ops.h"

#include <chrono>

namespace zemarill {
namespace {

// Builds the "(...)"-suffixed label that error messages use for a method. For example, "setvalue"
// becomes ".setvalue(...)".
QString methodLabel(QStringView method)
{
    return u'.' + method.toString() + QStringLiteral("(...)");
}

// Error for a name that holds a value of the wrong kind. The message says what the value is not
// and points to the creating statement to run first, such as t = Turtle() for a name t.
PyRuntimeError notA(const QString &name, const Value &value, QStringView what, QStringView maker)
{
    return nameHoldsKindError(name, value,
                              QStringLiteral("no es ") + what.toString() + QStringLiteral(" (usa \"") + name
                                  + maker.toString() + QStringLiteral("\" primero)"));
}

} // namespace

// An unbound name fails inside lookupOrFail, and a bound non-turtle value fails through notA. The
// shared_ptr keeps the state alive while the statement uses it, even if the variable is reassigned
// during evaluation.
std::shared_ptr<TurtleState> MiniPython::turtleOf(const QString &nameText)
{
    const Symbol name = nameOf(nameText);
    const Value value = lookupOrFail(name);
    const PyTurtle *turtle = asTurtle(value);
    if (!turtle)
        throw notA(name.text(), value, u"una tortuga", u" = Turtle()");
    return turtle->state;
}

// Works the same way as turtleOf, but for a name that must hold a patch grid.
std::shared_ptr<PatchGrid> MiniPython::patchesOf(const QString &nameText)
{
    const Symbol name = nameOf(nameText);
    const Value value = lookupOrFail(name);
    const PyPatches *patches = asPatches(value);
    if (!patches)
        throw notA(name.text(), value, u"una cuadrícula de parches", u" = Patches(...)");
    return patches->grid;
}

// The limit is checked against the current count before anything is built, so a turtle over the
// limit is never created. The new turtle shares the run's drawing budget and joins the run's
// turtle list before the change is reported.
Value MiniPython::createTurtle()
{
    TurtleList &turtles = *m_options.turtles;
    checkTurtleLimit(turtles.size(), m_options.maxTurtles);
    auto state = std::make_shared<TurtleState>();
    state->shareBudget(m_drawingBudget);
    turtles.push_back(state);
    fireTurtleChanged();
    return Value(makeRef<PyTurtle>(std::move(state)));
}

Value MiniPython::createPatches(const Value &rows, const Value &cols, const std::optional<Value> &mode)
{
    // Rows and columns must both be ints, and only then positive. A float such as 3.0 therefore
    // gets the "whole number" message, not the "positive" one.
    if (!rows.isInt() || !cols.isInt())
        throw PyRuntimeError(messages::patchesWhole.toString());
    if (rows.asInt() <= 0 || cols.asInt() <= 0)
        throw PyRuntimeError(messages::patchesPositive.toString());
    // When the statement gave no mode, grids wrap at their edges.
    const PatchEdgeMode edgeMode = mode ? patchEdgeModeFrom(*mode) : PatchEdgeMode::wrap;
    PatchGridList &grids = *m_options.patchGrids;
    std::int64_t existing = 0;
    // The cells of every existing grid count toward one shared limit. Each product is taken in 64
    // bits so that a large grid cannot overflow int.
    for (const auto &grid : grids)
        existing += std::int64_t(grid->rows) * grid->cols;
    checkPatchCellLimit(existing, rows.asInt(), cols.asInt(), m_options.maxPatchCells);
    // The narrowing to int comes after the cell-limit check.
    auto grid = std::make_shared<PatchGrid>(int(rows.asInt()), int(cols.asInt()), edgeMode);
    grids.push_back(grid);
    fireTurtleChanged();
    return Value(makeRef<PyPatches>(std::move(grid)));
}

void MiniPython::turtleStep()
{
    // The pause is skipped when the delay is zero or the run is already cancelled. Cancellation is
    // still checked after it, so a cancel seen here stops the statement even without a sleep.
    if (m_options.stepDelay > m_options.stepDelay.zero() && !m_cancelled)
        sleepFor(m_options.stepDelay);
    // Woken by cancel: the rest of a circle is not drawn for a run that is over.
    if (m_cancelled)
        throw CancelledSignal{};
}

// Returns Flow::next for every statement except a fill, which passes on whatever flow its children
// produced, such as a break.
MiniPython::Flow MiniPython::execWorldStatement(StatementKind kind, const PlacedBlock &b)
{
    switch (kind) {
    case StatementKind::turtleAssign: {
        // The name hole is read as a name, not evaluated.
        const Symbol name = holeName(b, 0);
        assign(name, createTurtle());
        return Flow::next;
    }
    case StatementKind::turtleGoto: {
        const std::shared_ptr<TurtleState> turtle = turtleOf(holeText(b, 0));
        // Both coordinates must be numbers. The world's edge modes are applied per axis when the
        // move crosses an edge.
        const double x = asDouble(evalHole(b, 1), QStringLiteral(".goto(...)"));
        const double y = asDouble(evalHole(b, 2), QStringLiteral(".goto(...)"));
        turtle->gotoEdged(m_options.worldEdgeModeX, m_options.worldEdgeModeY, x, y);
        fireTurtleChanged();
        turtleStep();
        return Flow::next;
    }
    case StatementKind::turtleBounce: {
        // The other turtle is evaluated before the moving turtle's name is looked up, so a bad
        // argument is reported first. A bounce reports the change but takes no paced step.
        const Value other = evalHole(b, 1);
        const PyTurtle *otherTurtle = asTurtle(other);
        if (!otherTurtle)
            throw PyRuntimeError(messages::bounceNeedsTurtle.toString());
        turtleOf(holeText(b, 0))->bounce(*otherTurtle->state);
        fireTurtleChanged();
        return Flow::next;
    }
    case StatementKind::turtleFill:
        return execFill(b);
    case StatementKind::patchesAssign:
    case StatementKind::patchesAssignWithMode: {
        const Symbol name = holeName(b, 0);
        const Value rows = evalHole(b, 1);
        const Value cols = evalHole(b, 2);
        std::optional<Value> mode;
        // Only the with-mode form has a fourth hole. Rows and columns are always evaluated before
        // it.
        if (kind == StatementKind::patchesAssignWithMode)
            mode = evalHole(b, 3);
        assign(name, createPatches(rows, cols, mode));
        return Flow::next;
    }
    case StatementKind::patchesSetValue:
    case StatementKind::patchesSetAttr:
    case StatementKind::patchesSetSealed:
        execPatchCellStatement(kind, b);
        return Flow::next;
    case StatementKind::patchesLegend: {
        const std::shared_ptr<PatchGrid> grid = patchesOf(holeText(b, 0));
        const QString label = stringify(evalHole(b, 1));
        const double min = asDouble(evalHole(b, 2), QStringLiteral(".legend(...)"));
        const double max = asDouble(evalHole(b, 3), QStringLiteral(".legend(...)"));
        // Equal bounds fail, and the negated comparison also rejects a NaN bound.
        if (!(max > min))
            throw PyRuntimeError(messages::legendRange.toString());
        grid->legend = PatchLegend{label, max, min};
        fireTurtleChanged();
        return Flow::next;
    }
    default:
        // The remaining kinds receive the raw texts of holes 0 and 1. Each case evaluates the
        // argument text itself, and only when it needs it.
        execTurtleCall(kind, holeText(b, 0), holeText(b, 1));
        return Flow::next;
    }
}

// Moves, turns and circles report and pause through moved(), then return early. Pen up and down
// return without reporting a change. Every other case breaks out to the single fireTurtleChanged
// at the end.
void MiniPython::execTurtleCall(StatementKind kind, const QString &nameText, const QString &argument)
{
    const auto modeX = m_options.worldEdgeModeX;
    const auto modeY = m_options.worldEdgeModeY;
    // Messages name the statement's method.
    const auto label = [kind] { return methodLabel(statementTemplate(kind).method); };
    // Evaluates the argument text each time it is called. Each case calls it at most once.
    const auto number = [&] { return asDouble(eval(argument), label()); };
    const auto moved = [&] {
        fireTurtleChanged();
        turtleStep();
    };
    switch (kind) {
    case StatementKind::turtleForward: {
        const auto turtle = turtleOf(nameText);
        turtle->moveEdged(modeX, modeY, number());
        return moved();
    }
    case StatementKind::turtleBackward: {
        const auto turtle = turtleOf(nameText);
        turtle->moveEdged(modeX, modeY, -number());
        return moved();
    }
    case StatementKind::turtleRight: {
        const auto turtle = turtleOf(nameText);
        // Right turns by +degrees and left by −degrees. backward uses the same negation on the
        // distance.
        turtle->turn(number());
        return moved();
    }
    case StatementKind::turtleLeft: {
        const auto turtle = turtleOf(nameText);
        turtle->turn(-number());
        return moved();
    }
    case StatementKind::turtleCircle: {
        const auto turtle = turtleOf(nameText);
        // The radius is evaluated once. Then each of the circleSteps arcs is reported and paused
        // on its own, so a cancel between arcs stops the circle part-way.
        const double radius = number();
        for (int i = 0; i < TurtleState::circleSteps; ++i) {
            turtle->circleStep(modeX, modeY, radius);
            moved();
        }
        return;
    }
    case StatementKind::turtlePenUp:
        // Pen state changes return without calling fireTurtleChanged.
        turtleOf(nameText)->penDown = false;
        return;
    case StatementKind::turtlePenDown:
        turtleOf(nameText)->penDown = true;
        return;
    case StatementKind::turtleColor: {
        const auto turtle = turtleOf(nameText);
        turtle->colorHex = turtleColorFrom(eval(argument));
        break;
    }
    case StatementKind::turtleFillColor: {
        const auto turtle = turtleOf(nameText);
        turtle->fillColorHex = turtleColorFrom(eval(argument));
        break;
    }
    case StatementKind::turtlePenSize: {
        // The width is evaluated and checked before the turtle is looked up. The negated test
        // rejects zero, negative values and NaN alike.
        const double width = number();
        if (!(width > 0))
            throw PyRuntimeError(messages::pensizePositive.toString());
        turtleOf(nameText)->penWidth = width;
        break;
    }
    case StatementKind::turtleSetHeading: {
        const auto turtle = turtleOf(nameText);
        turtle->setHeading(number());
        break;
    }
    case StatementKind::turtleFadeTrail: {
        const Value limit = eval(argument);
        // The trail limit must be an int of at least 1. A float such as 2.0 gets the "whole
        // number" message.
        if (!limit.isInt())
            throw PyRuntimeError(messages::fadetrailWhole.toString());
        if (limit.asInt() < 1)
            throw PyRuntimeError(messages::fadetrailPositive.toString());
        turtleOf(nameText)->fadeTrail(limit.asInt());
        break;
    }
    case StatementKind::turtleShape: {
        const auto turtle = turtleOf(nameText);
        turtle->shape = turtleShapeFrom(eval(argument));
        break;
    }
    case StatementKind::turtleHide:
        turtleOf(nameText)->visible = false;
        break;
    case StatementKind::turtleShow:
        turtleOf(nameText)->visible = true;
        break;
    case StatementKind::turtleStamp:
        turtleOf(nameText)->stamp();
        break;
    case StatementKind::turtleClearStamps:
        turtleOf(nameText)->clearStamps();
        break;
    case StatementKind::turtleDot: {
        const auto turtle = turtleOf(nameText);
        turtle->dot(number());
        break;
    }
    case StatementKind::turtleWrite: {
        const auto turtle = turtleOf(nameText);
        turtle->write(stringify(eval(argument)));
        break;
    }
    case StatementKind::patchesDiffuse:
    case StatementKind::patchesDiffuseValue: {
        // One case covers both statements. The flag chooses between diffusing the values and the
        // default diffusion.
        const bool values = kind == StatementKind::patchesDiffuseValue;
        const auto grid = patchesOf(nameText);
        const double rate = number();
        // NaN fails here too: it would reach the rounding of the colour channels.
        if (!(rate >= 0 && rate <= 1))
            throw rateRangeError(label());
        values ? grid->diffuseValue(rate) : grid->diffuse(rate);
        break;
    }
    default:
        // A kind routed here that no case handles is the engine's unexpected error, not a program
        // error.
        throw EngineError(QStringLiteral("Bloque de tortuga sin ejecutar."));
    }
    fireTurtleChanged();
}

MiniPython::Flow MiniPython::execFill(const PlacedBlock &block)
{
    const std::shared_ptr<TurtleState> turtle = turtleOf(holeText(block, 0));
    // Fill recording starts before the children run, so their moves are captured.
    turtle->beginFill();
    Flow flow = Flow::next;
    try {
        flow = execList(block.children);
    } catch (...) {
        // An error caught further out, or a break from a called function, must not leave the
        // turtle recording every later move into a fill that never closes.
        turtle->endFill();
        // A cancelled run is not repainted while the exception unwinds. Otherwise, the closed fill
        // is shown before the error propagates.
        if (!m_cancelled)
            fireTurtleChanged();
        throw;
    }
    // On normal completion, the fill is closed and reported, and the children's flow is passed up
    // to the caller.
    turtle->endFill();
    fireTurtleChanged();
    return flow;
}

void MiniPython::execPatchCellStatement(StatementKind kind, const PlacedBlock &block)
{
    const std::shared_ptr<PatchGrid> grid = patchesOf(holeText(block, 0));
    const Value row = evalHole(block, 1);
    const Value col = evalHole(block, 2);
    // The method name is picked once and used by both the argument-error and the range-error
    // messages.
    const QString name = kind == StatementKind::patchesSetValue  ? QStringLiteral("setvalue")
                       : kind == StatementKind::patchesSetAttr   ? QStringLiteral("setattr")
                                                                 : QStringLiteral("setsealed");
    if (!row.isInt() || !col.isInt()) {
        // Only setattr takes a key, so its message lists four arguments instead of three.
        const QString arguments = kind == StatementKind::patchesSetAttr ? QStringLiteral("(fila, columna, clave, valor)")
                                                                        : QStringLiteral("(fila, columna, valor)");
        throw cellNotIntError(u'.' + name + arguments);
    }
    const std::int64_t r = row.asInt();
    const std::int64_t c = col.asInt();
    // Bounds are checked on the 64-bit values before narrowing to int, so a row such as 2^32
    // cannot wrap into range.
    if (!grid->inBounds(r, c))
        throw cellOutOfRangeError(r, c, methodLabel(name), *grid);
    switch (kind) {
    case StatementKind::patchesSetValue:
        // The value hole is evaluated only after the cell has been validated. A bad cell therefore
        // fails before the value expression runs.
        grid->setValue(int(r), int(c), asDouble(evalHole(block, 3), QStringLiteral(".setvalue(...)")));
        break;
    case StatementKind::patchesSetAttr: {
        const Value key = evalHole(block, 3);
        // The key must be text. The value in hole 4 may be of any kind.
        if (!key.isText())
            throw PyRuntimeError(messages::setattrKey.toString());
        grid->setAttr(int(r), int(c), key.asText(), evalHole(block, 4));
        break;
    }
    default: {
        const Value sealed = evalHole(block, 3);
        // Only a bool is accepted, so 0 or 1 fails here.
        if (!sealed.isBool())
            throw PyRuntimeError(messages::setsealedBool.toString());
        grid->setSealed(int(r), int(c), sealed.asBool());
        return; // sealing is not painted: no change to report
    }
    }
    fireTurtleChanged();
}

} // namespace zemarill
