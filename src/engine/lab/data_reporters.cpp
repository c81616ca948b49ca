/*
 * Maps the names of the data, random and input reporters to DataReporter values and answers a call
 * to one. dataReporterOf is a linear search of a fixed name table and returns none for any other
 * name. answerDataReporter checks each reporter's argument count, then reads or changes the
 * ReporterContext the interpreter lends for the call. Randomness goes to the random_values
 * functions, sliders to readSlider, and keys and mouse to the InputState.
 */
#include "engine/lab/data_reporters.h"

#include "engine/base/messages.h"
#include "engine/base/py_runtime_error.h"

#include <array>
#include <utility>

namespace zemarill {

namespace {

// Names are compared exactly, case included. The table holds every enumerator but none, so Turtle
// and Patches are recognised here even though answerDataReporter refuses them.
constexpr std::array<std::pair<const char16_t *, DataReporter>, 14> reporterNames{{
    {u"Turtle", DataReporter::turtle},
    {u"Patches", DataReporter::patches},
    {u"random", DataReporter::random},
    {u"randint", DataReporter::randint},
    {u"gauss", DataReporter::gauss},
    {u"ticks", DataReporter::ticks},
    {u"turtle_speed", DataReporter::turtleSpeed},
    {u"slider", DataReporter::slider},
    {u"key_pressed", DataReporter::keyPressed},
    {u"key_just_pressed", DataReporter::keyJustPressed},
    {u"mouse_x", DataReporter::mouseX},
    {u"mouse_y", DataReporter::mouseY},
    {u"mouse_down", DataReporter::mouseDown},
    {u"mouse_clicked", DataReporter::mouseClicked},
}};

// The one text argument of a key reporter, else the reporter's own hint.
const QString &keyName(const ValueList &args, QStringView reporter, QStringView example)
{
    // Count and kind are checked together, so key_pressed() and key_pressed(3) get the same
    // message, with the example key passed in.
    if (args.size() != 1 || !args[0].isText())
        throw keyNameError(reporter, example);
    return args[0].asText();
}

} // namespace

DataReporter dataReporterOf(QStringView name)
{
    for (const auto &[text, reporter] : reporterNames) {
        if (name == QStringView(text))
            return reporter;
    }
    return DataReporter::none;
}

void requireNoArgs(QStringView name, const ValueList &args)
{
    if (!args.empty())
        throw noArgumentsError(name);
}

Value answerDataReporter(DataReporter reporter, const ValueList &args, ReporterContext &context)
{
    switch (reporter) {
    case DataReporter::random:
        requireNoArgs(u"random", args);
        return Value::fromFloat(randomUnit(context.rng));
    case DataReporter::randint:
        // Only the count is checked here; randintValue and gaussValue check the kinds.
        if (args.size() != 2)
            throw PyRuntimeError(messages::randintArguments.toString());
        return randintValue(context.rng, args[0], args[1]);
    case DataReporter::gauss:
        if (args.size() != 2)
            throw PyRuntimeError(messages::gaussArguments.toString());
        return gaussValue(context.rng, args[0], args[1]);
    case DataReporter::ticks:
        requireNoArgs(u"ticks", args);
        return Value::fromInt(context.ticks);
    case DataReporter::turtleSpeed:
        requireNoArgs(u"turtle_speed", args);
        // The step delay in microseconds becomes seconds: 250000 µs gives 0.25.
        return Value::fromFloat(std::chrono::duration<double>(context.stepDelay).count());
    case DataReporter::slider: {
        const SliderReading reading = readSlider(context.data, args);
        // The OR keeps a change recorded by an earlier slider call in the same context, so a later
        // unchanged reading does not clear it.
        context.dataChanged = context.dataChanged || reading.changed;
        return Value::fromFloat(reading.value);
    }
    case DataReporter::keyPressed:
        return Value::fromBool(context.input.isKeyPressed(keyName(args, u"key_pressed", u"derecha")));
    case DataReporter::keyJustPressed:
        return Value::fromBool(context.input.takeKeyJustPressed(keyName(args, u"key_just_pressed", u"espacio")));
    case DataReporter::mouseX:
        requireNoArgs(u"mouse_x", args);
        return Value::fromFloat(context.input.mouseX);
    case DataReporter::mouseY:
        requireNoArgs(u"mouse_y", args);
        return Value::fromFloat(context.input.mouseY);
    case DataReporter::mouseDown:
        requireNoArgs(u"mouse_down", args);
        return Value::fromBool(context.input.mouseDown);
    case DataReporter::mouseClicked:
        requireNoArgs(u"mouse_clicked", args);
        return Value::fromBool(context.input.takeMouseClicked());
    // Turtle and Patches fall through to the error, as does none, because the interpreter answers
    // the first two itself.
    case DataReporter::none:
    case DataReporter::turtle:
    case DataReporter::patches:
        break;
    }
    throw EngineError(QStringLiteral("Reportero de datos desconocido."));
}

} // namespace zemarill
