#pragma once

#include "engine/run/experiment_row.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace zemarill {

// The sweep's monitor columns: every monitor name of the rows, in the order first seen.
QStringList experimentMonitorNames(const std::vector<ExperimentRow> &rows);

// A row's cells as the results table shows them: the value, the repetition, "sí" or "no", then
// each monitor's text or "—".
QStringList experimentCells(const ExperimentRow &row, const QStringList &monitors);

// The table as CSV, "parametro,valor,repeticion,completo" and the monitors, every field escaped
// and every line ending in a line feed; "true" or "false" where the table says "sí" or "no".
QString experimentCsv(const QString &paramName, const std::vector<ExperimentRow> &rows);

} // namespace zemarill
