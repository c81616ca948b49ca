#pragma once

#include <QColor>
#include <QPainterPath>
#include <QWidget>

#include <optional>
#include <vector>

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
    void resizeEvent(QResizeEvent *event) override;

private:
    // The shapes the card paints, which change only with its size and look: a pulse over a card
    // repaints it every frame, and simplifying rounded paths is the dearest part of a paint.
    struct Outline {
        std::vector<QPainterPath> shadowRings;
        QPainterPath card;
        QPainterPath border;
    };
    const Outline &outline();
    void forgetOutline();

    std::optional<Outline> m_outline;
    QColor m_color = Qt::white;
    double m_radius = 20;
    Corners m_corners = Corners::all;
    int m_elevation = 0;
    QColor m_borderColor;
    double m_borderWidth = 0;
};

} // namespace zemarill
