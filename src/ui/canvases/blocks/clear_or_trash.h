#pragma once

#include "ui/kit/drop_target.h"

#include <QAbstractButton>

namespace zemarill {

class AnimatedValue;
class BlockEditor;

// "Limpiar" at the left of the bottom bar, which turns into the red trash while a placed block is
// dragged. It keeps the width of "Limpiar", so the controls beside it never move. A button, so
// that the pointer, the keys and assistive technology press it alike.
class ClearOrTrash : public QAbstractButton, public DropTargetProvider {
    Q_OBJECT
public:
    explicit ClearOrTrash(BlockEditor &editor, QWidget *parent = nullptr);
    ~ClearOrTrash() override;

    bool isTrash() const;
    QSize sizeHint() const override;

    std::vector<TargetId> dropTargetsAt(QPointF local) const override;
    bool acceptsDrop(TargetId target, const DragPayload &payload) const override;
    void setDropHover(std::optional<TargetId> target) override;
    void dropOn(TargetId target, const DragPayload &payload) override;

signals:
    // A press on "Limpiar".
    void clearRequested();

protected:
    void paintEvent(QPaintEvent *event) override;
    // Return presses it as Space does.
    void keyPressEvent(QKeyEvent *event) override;

private:
    BlockEditor &m_editor;
    std::unique_ptr<AnimatedValue> m_hover; // 0 idle, 1 a placed block over the trash
};

} // namespace zemarill
