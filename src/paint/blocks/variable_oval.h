#pragma once

#include <QFont>
#include <QMarginsF>
#include <QSizeF>
#include <QString>

class QPainter;

namespace zemarill {

// A variable's name as the workspace shows it: a pill-shaped pixel panel in the colours of the
// category "referencia" around the name, white and bold in the monospaced style. The palette's
// variable chips are the ovals a learner sees once they land in a hole.
class VariableOval {
public:
    VariableOval(QString name, QMarginsF inset, double pixelSize);

    QSizeF size() const { return m_size; }
    // With its top-left corner at the painter's origin.
    void paint(QPainter &painter) const;

private:
    QString m_name;
    QFont m_font;
    QMarginsF m_inset;
    QSizeF m_size;
};

// The pill alone, for a painter that lays the name out itself.
void paintVariableOvalPanel(QPainter &painter, QSizeF size);

} // namespace zemarill
