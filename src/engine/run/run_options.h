#pragma once

#include "engine/lab/data_collections.h"
#include "engine/run/memory_budget.h"
#include "engine/world/input_state.h"
#include "engine/world/turtle_world.h"

#include <QString>

#include <chrono>
#include <functional>
#include <memory>

namespace zemarill {

class CompletionSignal;
template <class T>
class Pending;

// The typed answer to an input request; the owner resolves it when the learner answers.
using PendingInput = Pending<QString>;

// What the owner of a run hands the interpreter: its limits, the collections the run fills and the
// callbacks through which it talks to the screen. Apart from the interpreter, so that an owner that
// only builds them includes neither the interpreter nor its fibers.
struct RunOptions {
    qint64 maxSteps = 20'000'000;
    // What the values of a run may hold (texts, lists, tuples, dictionaries), in bytes: past
    // it the run fails as when memory runs out. What the run leaves to the next one counts too.
    qint64 maxMemoryBytes = machineMemoryBudget();
    std::function<void(const QString &text)> onOutput;
    // Asked by the input statements. Without it, every answer is an empty text.
    std::function<std::shared_ptr<PendingInput>(const QString &prompt)> onInput;
    std::chrono::microseconds stepDelay{0};
    std::function<void()> onTurtleChanged;
    std::function<void()> onDataChanged;
    // The turtle world that the run fills; the owner empties it before a run when it wants.
    std::shared_ptr<TurtleList> turtles = std::make_shared<TurtleList>();
    std::shared_ptr<PatchGridList> patchGrids = std::make_shared<PatchGridList>();
    qint64 maxTurtles = 150;
    qint64 maxPatchCells = 2500;
    TurtleWorldEdgeMode worldEdgeModeX = TurtleWorldEdgeMode::free;
    TurtleWorldEdgeMode worldEdgeModeY = TurtleWorldEdgeMode::free;
    // The run's data for the panel, shared with the owner; a run without one fills its own.
    std::shared_ptr<DataCollections> data = std::make_shared<DataCollections>();
    DataLimits dataLimits;
    // Shared with the turtle canvas, which writes it from key and pointer events.
    std::shared_ptr<InputState> input = std::make_shared<InputState>();
    // Plays a note; the program goes on when the answer completes (a null answer: at once).
    std::function<std::shared_ptr<CompletionSignal>(double frequencyHz, double seconds)> onPlayNote;
};

} // namespace zemarill
