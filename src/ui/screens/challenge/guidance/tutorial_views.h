#pragma once

#include "engine/program/block_def.h"

#include <QImage>
#include <QPointF>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>

namespace zemarill {

class BlockChipPicture;
class StyledText;

// The level-zero tutorial's banner above the main area: the step's instruction, or at the last
// step the closing banner with "Volver al inicio".
class TutorialBanner : public QWidget {
    Q_OBJECT
public:
    explicit TutorialBanner(QWidget *parent = nullptr);

    void showStep(int step);
    int step() const { return m_step; }

signals:
    void finishRequested();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QWidget *m_instruction;
    QWidget *m_done;
    StyledText *m_text;
    int m_step = -1;
};

// The pointing hand, drawn at its scale from its top-left corner; it takes no pointer input.
class PointingHand : public QWidget {
    Q_OBJECT
public:
    static constexpr double width = 56;

    explicit PointingHand(QWidget *parent);

    // Beside a chip: the hand's right edge 26 px beyond the chip's, its bottom 34 px below.
    void pointAt(const QRectF &chip);
    void setScale(double scale);
    double handHeight() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QImage m_image;
    double m_scale = 1;
};

// The tutorial's drag ghost over the left column: the palette's first block, with a small hand,
// gliding from its chip to the workspace and fading in and out. It takes no pointer input.
class DragGhost : public QWidget {
    Q_OBJECT
public:
    // The start is the first chip's top-left corner in this widget's coordinates, when known.
    DragGhost(BlockDefPtr block, std::function<std::optional<QPointF>()> start, QWidget *parent);
    ~DragGhost() override;

    void setPhase(double phase);
    double phase() const { return m_phase; }
    // Where the block's top-left corner stands now.
    QPointF position() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    std::unique_ptr<BlockChipPicture> m_chip;
    std::function<std::optional<QPointF>()> m_start;
    QImage m_hand;
    double m_phase = 0;
};

} // namespace zemarill
