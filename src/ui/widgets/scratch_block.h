#pragma once

#include "paint/theme.h"
#include "paint/blocks/scratch_block_painter.h"

#include <QColor>
#include <QMargins>
#include <QWidget>

class QVBoxLayout;

namespace zemarill {

struct ScratchBlockLook {
    QColor color;
    QColor darkColor;
    BlockShapeStyle shape = BlockShapeStyle::trapezoid;
    QMargins padding;
    double tabX = 13;
    double notchX = 13;
};

// A block drawn behind its padded child: its size is the child's plus the padding.
class ScratchBlock : public QWidget {
    Q_OBJECT
public:
    // The child (may be null) becomes the block's own.
    explicit ScratchBlock(const ScratchBlockLook &look, QWidget *child = nullptr, QWidget *parent = nullptr);

    const ScratchBlockLook &look() const { return m_look; }
    // Repaints only when a colour, the tab or the notch moved; new padding lays the child out again.
    void setLook(const ScratchBlockLook &look);
    QWidget *child() const { return m_child; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    static ScratchBlockPainter painterFor(const ScratchBlockLook &look);

    ScratchBlockLook m_look;
    QWidget *m_child;
    QVBoxLayout *m_layout;
};

} // namespace zemarill
