#pragma once

#include <QColor>
#include <QWidget>

namespace zemarill {

// The rounded card of dialogs, sheets, menus and lists, with a soft shadow for its elevation and
// an optional border.
class CardFrame : public QWidget {
    Q_OBJECT
public:
    enum class Corners { all, top };

    explicit CardFrame(QWidget *parent = nullptr);

    void setColor(const QColor &color);
    void setRadius(double radius);
    void setCorners(Corners corners);
    void setElevation(int elevation);
    // A line just inside the card's edge; none at width 0.
    void setBorder(const QColor &color, double width);
    // The margin around the card that its shadow takes, kept inside the widget.
    int shadowMargin() const { return m_elevation; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_color = Qt::white;
    double m_radius = 20;
    Corners m_corners = Corners::all;
    int m_elevation = 0;
    QColor m_borderColor;
    double m_borderWidth = 0;
};

} // namespace zemarill
