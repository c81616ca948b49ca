#pragma once

#include "engine/lab/data_collections.h"
#include "engine/world/input_state.h"
#include "engine/lab/random_values.h"
#include "engine/values/value.h"

#include <QStringView>

#include <chrono>
#include <cstdint>

namespace zemarill {

// The runtime reporters of data, randomness and input: names a program calls like functions and
// that the interpreter answers before any user function of the same name.
enum class DataReporter : std::uint8_t {
    none,
    turtle,  // answered by the interpreter, which owns the world
    patches, // likewise
    random,
    randint,
    gauss,
    ticks,
    turtleSpeed,
    slider,
    keyPressed,
    keyJustPressed,
    mouseX,
    mouseY,
    mouseDown,
    mouseClicked,
};

DataReporter dataReporterOf(QStringView name);

// What the reporters read and change, lent by the interpreter for one call.
struct ReporterContext {
    RandomGenerator &rng;
    qint64 ticks;
    std::chrono::microseconds stepDelay;
    DataCollections &data;
    InputState &input;
    bool dataChanged = false; // set when a slider stored a range or value
};

// The reporter's answer (never `none`), or its PyRuntimeError.
Value answerDataReporter(DataReporter reporter, const ValueList &args, ReporterContext &context);

// "TypeError: name() no recibe argumentos." when any argument was given.
void requireNoArgs(QStringView name, const ValueList &args);

} // namespace zemarill
