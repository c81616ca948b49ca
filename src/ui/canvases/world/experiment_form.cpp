/*
 * Turns the experiment form's typed texts into checked settings, or into the message of the first
 * check that fails. Two local parsers trim the text first: one keeps only finite reals, the other
 * accepts only an optional sign followed by digits before handing the text to the integer parser.
 * readExperimentForm runs the checks in the form's order and copies the numbers into the settings
 * only after every check has passed.
 */
#include "ui/canvases/world/experiment_form.h"

#include "engine/values/number_text.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace zemarill {
namespace {

// Decimal notation only: the words for infinity and not-a-number are no numbers here.
std::optional<double> number(const QString &text)
{
    const std::optional<double> value = parseRealText(text.trimmed());
    // Any result that is not finite is refused, whatever text produced it, so min and max are
    // always ordinary numbers.
    return value && std::isfinite(*value) ? value : std::nullopt;
}

std::optional<qint64> wholeNumber(const QString &text)
{
    const QString trimmed = text.trimmed();
    // One leading sign is skipped before the digit test, so "12" and "-3" pass while "1.5" or
    // "1e3" fail on the dot or letter; a lone "+" passes, because the range is empty, and is left
    // to parseIntegerText.
    const bool digits = !trimmed.isEmpty() && std::all_of(trimmed.begin() + (trimmed.startsWith(u'-') || trimmed.startsWith(u'+') ? 1 : 0),
                                                          trimmed.end(), [](QChar c) { return c.isDigit(); });
    return digits ? parseIntegerText(trimmed) : std::nullopt;
}

} // namespace

std::variant<ExperimentSettings, QString> readExperimentForm(const ExperimentFields &fields)
{
    ExperimentSettings settings;
    settings.paramName = fields.paramName.trimmed();
    if (settings.paramName.isEmpty())
        return QStringLiteral("Escribí el nombre del parámetro (el mismo texto que usás en slider(...)).");
    const std::optional<double> min = number(fields.min);
    const std::optional<double> max = number(fields.max);
    // The negated comparison refuses equal bounds too: min 5 with max 5 gives the message.
    if (!min || !max || !(*max > *min))
        return QStringLiteral("Mínimo y máximo deben ser números, con máximo mayor que mínimo.");
    const std::optional<qint64> steps = wholeNumber(fields.steps);
    if (!steps || *steps < 1)
        return QStringLiteral("Cuántos valores probar debe ser al menos 1.");
    const std::optional<qint64> repetitions = wholeNumber(fields.repetitions);
    if (!repetitions || *repetitions < 1)
        return QStringLiteral("Las repeticiones deben ser al menos 1.");
    const std::optional<qint64> maxSteps = wholeNumber(fields.maxSteps);
    if (!maxSteps || *maxSteps < 1)
        return QStringLiteral("Los pasos máximos por corrida deben ser al menos 1.");
    settings.min = *min;
    settings.max = *max;
    settings.steps = *steps;
    settings.repetitions = *repetitions;
    settings.maxSteps = *maxSteps;
    return settings;
}

} // namespace zemarill
