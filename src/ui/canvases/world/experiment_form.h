#pragma once

#include <QString>

#include <variant>

namespace zemarill {

// The six texts of the experiment form, as typed.
struct ExperimentFields {
    QString paramName;
    QString min = QStringLiteral("0");
    QString max = QStringLiteral("10");
    QString steps = QStringLiteral("5");
    QString repetitions = QStringLiteral("3");
    QString maxSteps = QStringLiteral("20000");
};

// A form that passed every check.
struct ExperimentSettings {
    QString paramName;
    double min = 0;
    double max = 0;
    qint64 steps = 0;
    qint64 repetitions = 0;
    qint64 maxSteps = 0;
};

// The settings, or the message of the first check that fails, in the form's order: the name, the
// range, the number of values, the repetitions, the step limit.
std::variant<ExperimentSettings, QString> readExperimentForm(const ExperimentFields &fields);

} // namespace zemarill
