#pragma once

#include "engine/world/input_state.h"
#include "engine/world/turtle_world.h"
#include "paint/world/turtle_world_painter.h"
#include "ui/canvases/world/turtle_keys.h"

#include <QPointer>
#include <QWidget>

#include <memory>

namespace zemarill {

// The turtle world of a run, painted from the shared turtles and grids, which it only reads. It
// takes the keyboard focus when first shown or tapped and writes keys and the pointer into the
// input state that the program's reporters read. Its icons are loaded when it is first shown.
class TurtleCanvas : public QWidget {
    Q_OBJECT
public:
    TurtleCanvas(std::shared_ptr<const TurtleList> turtles, std::shared_ptr<const PatchGridList> grids,
                 std::shared_ptr<InputState> input, QWidget *parent = nullptr);

    // The world as shown, one image pixel per logical pixel.
    QImage renderedImage();

    // Icons asked for that have not arrived (or failed) yet.
    bool iconsLoading() const { return m_iconsLeft > 0; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void loadIcons();
    void pointer(QPointF position, bool clicked, bool down);

    std::shared_ptr<const TurtleList> m_turtles;
    std::shared_ptr<const PatchGridList> m_grids;
    std::shared_ptr<InputState> m_input;
    HeldKeys m_keys;
    TurtleWorldPainter m_painter;
    bool m_iconsRequested = false;
    int m_iconsLeft = 0;
    bool m_focusTaken = false;
    // What had the keyboard before the canvas took it on first showing: it gets it back when the
    // canvas goes while still holding it, so the learner stays on the control they pressed.
    QPointer<QWidget> m_focusBefore;
};

} // namespace zemarill
