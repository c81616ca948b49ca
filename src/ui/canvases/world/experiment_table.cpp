/*
 * Turns a sweep's rows into the cells of the results table and into CSV text. Both outputs use one
 * monitor column list from experimentMonitorNames. A monitor that a row lacks shows as "—" in
 * either output, so every line has the same number of fields.
 */
#include "ui/canvases/world/experiment_table.h"

#include "engine/lab/data_csv.h"
#include "engine/values/value_ops.h"

namespace zemarill {
namespace {

QString monitorText(const ExperimentRow &row, const QString &name)
{
    // A row that never reported this monitor gets "—" rather than an empty cell, which keeps the
    // columns lined up.
    const Value *value = row.monitors.find(name);
    return value ? stringify(*value) : QStringLiteral("—");
}

void addCsvLine(QString &out, const QStringList &fields)
{
    for (qsizetype i = 0; i < fields.size(); ++i) {
        if (i > 0)
            out += u',';
        out += csvEscape(fields[i]);
    }
    out += u'\n';
}

} // namespace

// Order of first appearance across all rows, with no duplicates: rows holding {a, b} and then {b,
// c} give a, b, c. The contains check scans the list once for each entry.
QStringList experimentMonitorNames(const std::vector<ExperimentRow> &rows)
{
    QStringList names;
    for (const ExperimentRow &row : rows) {
        for (const auto &entry : row.monitors.entries()) {
            if (!names.contains(entry.key))
                names.append(entry.key);
        }
    }
    return names;
}

QStringList experimentCells(const ExperimentRow &row, const QStringList &monitors)
{
    // The first three cells match the CSV's valor, repeticion and completo columns. The table
    // leaves out the parameter name that the CSV repeats.
    QStringList cells{formatFloat(row.value), QString::number(row.repetition),
                      row.ok ? QStringLiteral("sí") : QStringLiteral("no")};
    for (const QString &name : monitors)
        cells.append(monitorText(row, name));
    return cells;
}

QString experimentCsv(const QString &paramName, const std::vector<ExperimentRow> &rows)
{
    const QStringList monitors = experimentMonitorNames(rows);
    QString out;
    addCsvLine(out, QStringList{QStringLiteral("parametro"), QStringLiteral("valor"), QStringLiteral("repeticion"),
                                QStringLiteral("completo")}
                        + monitors);
    for (const ExperimentRow &row : rows) {
        // The trimmed parameter name is repeated on every line, so each CSV line stands on its
        // own.
        QStringList fields{paramName.trimmed(), formatFloat(row.value), QString::number(row.repetition),
                           row.ok ? QStringLiteral("true") : QStringLiteral("false")};
        for (const QString &name : monitors)
            fields.append(monitorText(row, name));
        addCsvLine(out, fields);
    }
    return out;
}

} // namespace zemarill
