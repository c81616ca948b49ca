#pragma once

#include "paint/blocks/block_layout.h"
#include "paint/blocks/block_targets.h"
#include "ui/kit/drop_target.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <memory>

namespace zemarill {

class AnimatedValue;
class BlockEditor;
class DragController;
class DragSource;

// The workspace's program as one painted canvas: it lays the live tree out again after each
// change, paints what is exposed, takes drops on its seams, empty zone, empty bodies and holes,
// and starts a placed block's drag after a long press. It sits in a scroll area and is as tall
// as the program.
class BlocksCanvas : public QWidget, public DropTargetProvider {
    Q_OBJECT
public:
    // Whether a hole takes a payload, and what its drop does: the editor's hole rules.
    struct HoleRules {
        std::function<bool(const HoleRef &, const DragPayload &)> accepts = [](const HoleRef &, const DragPayload &) {
            return false;
        };
        std::function<void(const HoleRef &, const DragPayload &)> drop = [](const HoleRef &, const DragPayload &) {};
    };

    BlocksCanvas(BlockEditor &editor, DragController &drags, QWidget *parent = nullptr);
    ~BlocksCanvas() override;

    void setSecretZone(bool secret);
    // The block at which a paused or stepping run stands; none for no highlight.
    void setStepBlock(const PlacedBlockPtr &block);

    // Geometry for the other parts of the workspace and for tests, in the canvas's coordinates.
    const BlockLayout &layout() const;
    std::optional<QRectF> rectOfBlock(const PlacedBlock &block) const { return layout().rectOfBlock(block); }
    std::optional<QRectF> holeRect(const PlacedBlock &owner, int hole) const { return layout().holeRect(owner, hole); }
    std::optional<QRectF> seamRect(const ListRef &list, int index) const { return layout().seamRect(list, index); }
    const std::optional<DropTarget> &hoveredTarget() const { return m_state.hovered; }

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

    // A hole takes what it accepts; then a seam that opened for the payload, while the pointer
    // is within its rows; then what lies under the pointer; then the seam a statement means there.
    std::vector<TargetId> dropTargetsAt(QPointF local) const override;
    // The targets of a point beside the canvas (the card's inset), brought to the canvas's nearest
    // point in view by the caller: the empty zone, or the seam a statement means there.
    std::vector<TargetId> targetsBeside(QPointF local) const;
    bool acceptsDrop(TargetId target, const DragPayload &payload) const override;
    void setDropHover(std::optional<TargetId> target) override;
    void dropOn(TargetId target, const DragPayload &payload) override;

signals:
    // A tap on a hole: the value picker's, or a drop-down's, to open.
    void holeTapped(const zemarill::HoleRef &hole, bool dropdown, const QRectF &rect);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void programChanged();
    void ensureLayout() const;
    void layoutAt(double width) const;
    // A target under the pointer, or a seam that takes only statements where nothing else does.
    struct Target {
        DropTarget place;
        bool statementsOnly = false;
        friend bool operator==(const Target &, const Target &) = default;
    };
    TargetId idOf(const Target &target) const;

    BlockEditor &m_editor;
    QPointer<DragController> m_drags;
    DragSource *m_source;
    HoleRules m_holeRules;
    BlockCanvasState m_state;
    std::unique_ptr<AnimatedValue> m_hoverProgress;
    mutable BlockLayout m_layout;
    mutable bool m_dirty = true;
    mutable double m_laidOutWidth = -1;
    mutable double m_laidOutFill = -1; // the empty program's zone fills the canvas
    // Targets get stable ids for the length of a drag, across the rebuilds a hover causes.
    mutable std::vector<Target> m_targets;
    PlacedBlockPtr m_grabbed;
    bool m_secret = false;
};

} // namespace zemarill
