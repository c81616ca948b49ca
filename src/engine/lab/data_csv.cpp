/*
 * Writes the plotted numbers as CSV text. buildDataCsv emits the header, then time series as
 * "tiempo", x-y series as "fase" and histograms as "histograma", each map in its entry order.
 * addLine joins the five fields of one row.
 */
#include "engine/lab/data_csv.h"

#include "engine/values/value_ops.h"

namespace zemarill {
namespace {

// Only the series name goes through csvEscape; the kind is a fixed word, the index is digits, and
// x arrives already as text.
void addLine(QString &out, QStringView kind, const QString &name, std::size_t index, const QString &x, double y)
{
    out += kind;
    out += u',';
    out += csvEscape(name);
    out += u',';
    out += QString::number(index);
    out += u',';
    out += x;
    out += u',';
    out += formatFloat(y);
    out += u'\n';
}

void addValues(QString &out, QStringView kind, const OrderedMap<std::vector<double>> &map)
{
    for (const auto &[name, values] : map.entries()) {
        for (std::size_t i = 0; i < values.size(); ++i)
            addLine(out, kind, name, i, QString::number(i), values[i]); // x repeats the index
    }
}

} // namespace

QString csvEscape(const QString &text)
{
    // A field without a comma, quote or line feed is returned as is; x"y becomes "x""y".
    if (!text.contains(u',') && !text.contains(u'"') && !text.contains(u'\n'))
        return text;
    QString quoted = text;
    quoted.replace(u'"', QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

QString buildDataCsv(const OrderedMap<std::vector<double>> &plotSeries, const OrderedMap<std::vector<PlotPoint>> &plotXY,
                     const OrderedMap<std::vector<double>> &histograms)
{
    QString out = QStringLiteral("tipo,serie,indice,x,y\n");
    addValues(out, u"tiempo", plotSeries);
    for (const auto &[name, points] : plotXY.entries()) {
        for (std::size_t i = 0; i < points.size(); ++i)
            addLine(out, u"fase", name, i, formatFloat(points[i].x), points[i].y);
    }
    addValues(out, u"histograma", histograms);
    return out;
}

} // namespace zemarill
