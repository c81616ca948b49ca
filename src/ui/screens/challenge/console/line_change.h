#pragma once

#include <QString>
#include <QStringView>

namespace zemarill {

// The lines of `before` that become other lines in `after`: replacing `removed` code units of
// `before` from `position` with `added` gives `after`. The change starts and ends between lines
// and spans only what lies between the lines the two texts share at their start and their end.
struct LineChange {
    qsizetype position = 0;
    qsizetype removed = 0;
    QString added;

    bool isEmpty() const { return removed == 0 && added.isEmpty(); }
};

LineChange lineChange(QStringView before, QStringView after);

} // namespace zemarill
