#pragma once

#include <QWidget>

class QSlider;

namespace zemarill {

// The turtle view's speed row: a speed icon and the slider that sets the turtle speed of the next
// run. Its position is the speed itself, far right the fastest.
class SpeedRow : public QWidget {
    Q_OBJECT
public:
    explicit SpeedRow(QWidget *parent = nullptr);

    QSlider &slider() const { return *m_slider; }
    // Shows a position without telling it back.
    void showPosition(int position);

signals:
    void positionChanged(int position);

private:
    QSlider *m_slider;
};

} // namespace zemarill
