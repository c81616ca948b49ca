/*
 * Paints the workspace's program from a cached BlockLayout and takes drags onto it. Document
 * changes, hover changes and the seam's animation mark the layout dirty. ensureLayout and layoutAt
 * rebuild it only when it is dirty or when the width or fill differ from the last build. During a
 * drag the controller sees targets as ids into m_targets, which is emptied when each drag starts;
 * acceptsDrop, setDropHover and dropOn turn those ids back into places. A long press grabs a block
 * into m_grabbed, and the controller's started and ended signals hand that block to the editor and
 * take it back.
 */
#include "ui/canvases/blocks/blocks_canvas.h"

#include "editor/block_editor.h"
#include "editor/hole_rules.h"
#include "paint/blocks/block_geometry.h"
#include "paint/blocks/block_painter.h"
#include "ui/kit/animations.h"
#include "ui/kit/drag_controller.h"
#include "ui/kit/drag_source.h"

#include <QPainter>
#include <QPaintEvent>

#include <algorithm>

namespace zemarill {
namespace {

// How long a newly hovered target takes to open from 0 to 1.
constexpr std::chrono::milliseconds seamGrowth{140};

} // namespace

BlocksCanvas::BlocksCanvas(BlockEditor &editor, DragController &drags, QWidget *parent)
    : QWidget(parent), m_editor(editor), m_drags(&drags), m_hoverProgress(std::make_unique<AnimatedValue>(*this, 0))
{
    setObjectName(QStringLiteral("blocksCanvas"));
    setAccessibleName(QStringLiteral("Tu programa"));
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    // The scroll area learns from the policy, not from hasHeightForWidth(), that the canvas grows
    // with its program: without it the canvas stays as tall as the card and never scrolls.
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // A hole's owner is a weak reference, so a hole whose block is already gone accepts nothing.
    m_holeRules = HoleRules{
        [](const HoleRef &hole, const DragPayload &payload) {
            const PlacedBlockPtr owner = hole.owner.lock();
            return owner && holeAccepts(*owner, hole.hole, payload);
        },
        [this](const HoleRef &hole, const DragPayload &payload) {
            m_editor.dropOnHole(hole.owner.lock(), hole.hole, payload);
        },
    };
    connect(&editor.document(), &WorkspaceDocument::changed, this, &BlocksCanvas::programChanged);
    connect(&editor, &BlockEditor::draggedBlockChanged, this, [this] {
        m_state.dragged = m_editor.draggedBlock();
        update();
    });
    connect(m_hoverProgress.get(), &AnimatedValue::valueChanged, this, [this] {
        // The seam's opening is part of the layout.
        m_dirty = true;
        updateGeometry();
    });

    // No block under the press gives no drag. The chip image is drawn at the screen's pixel ratio
    // so it stays sharp. The hotspot is the press's offset inside the block: a press at (50,30) on
    // a block whose top-left is (40,20) gives (10,10).
    m_source = new DragSource(*this, drags, PressGesture::Start::longPress, [this](QPoint local) -> std::optional<DragStart> {
        ensureLayout();
        const std::optional<BlockGrab> grab = m_layout.grabAt(local);
        if (!grab)
            return std::nullopt;
        const qreal ratio = devicePixelRatioF();
        QPixmap image((grab->rect.size() * ratio).toSize());
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        paintGrabbedChip(painter, m_layout, *grab->block, ChipUse::editable);
        painter.end();
        // Remembered so that the controller's started and ended signals can tell this canvas's
        // drag apart from drags begun elsewhere.
        m_grabbed = grab->block;
        return DragStart{grab->block, image, local - grab->rect.topLeft().toPoint()};
    });
    connect(m_source, &DragSource::tapped, this, [this](QPoint local) {
        ensureLayout();
        if (const std::optional<HoleTap> tap = m_layout.holeAt(local))
            emit holeTapped(tap->hole, tap->dropdown, tap->rect);
    });
    connect(&drags, &DragController::started, this, [this] {
        // Ids name targets for one drag; the controller drops after it ended, so they go now.
        m_targets.clear();
        const auto *payload = m_drags ? m_drags->payload() : nullptr;
        const auto *block = payload ? std::get_if<PlacedBlockPtr>(payload) : nullptr;
        // The editor learns of the drag only once the controller has really started it with this
        // very block, not at the long press.
        if (block && m_grabbed && *block == m_grabbed)
            m_editor.startDrag(m_grabbed);
    });
    connect(&drags, &DragController::ended, this, [this] {
        // m_grabbed is emptied here whichever way the drag ended, and the editor clears its block
        // only if that block is still the one it holds.
        if (m_grabbed)
            m_editor.clearIfMine(std::exchange(m_grabbed, nullptr));
    });
}

BlocksCanvas::~BlocksCanvas() = default;

void BlocksCanvas::setSecretZone(bool secret)
{
    m_secret = secret;
    update();
}

void BlocksCanvas::setStepBlock(const PlacedBlockPtr &block)
{
    m_state.stepBlock = block;
    update();
}

const BlockLayout &BlocksCanvas::layout() const
{
    ensureLayout();
    return m_layout;
}

void BlocksCanvas::programChanged()
{
    m_dirty = true;
    updateGeometry();
    update();
}

void BlocksCanvas::ensureLayout() const
{
    // Before the canvas is shown its width can be 0; it is laid out at 1 instead.
    layoutAt(std::max(1, width()));
}

void BlocksCanvas::layoutAt(double width) const
{
    const BlockList &blocks = m_editor.document().blocks();
    // An empty program stretches its zone to the canvas's height, so only then does a change in
    // height force a rebuild. With blocks the fill is 0, and a taller canvas reuses the layout.
    const double fill = blocks.empty() ? height() : 0;
    if (!m_dirty && width == m_laidOutWidth && fill == m_laidOutFill)
        return;
    BlockCanvasState state = m_state;
    // A target still opening is laid out partway: halfway through the 140 ms it opens to 0.5.
    if (state.hovered && m_hoverProgress->value() < 1)
        state.fading.push_back({*state.hovered, m_hoverProgress->value()});
    m_layout.rebuild(blocks, width, state, fill);
    m_laidOutWidth = width;
    m_laidOutFill = fill;
    m_dirty = false;
}

int BlocksCanvas::heightForWidth(int width) const
{
    // The empty zone fills what the canvas is given, and asks for no more than its least.
    if (m_editor.document().blocks().empty())
        return int(std::ceil(blockGeometry::zoneMinHeight));
    // This also leaves the cache built for the asked width. If the real width differs, the next
    // ensureLayout rebuilds the layout.
    layoutAt(std::max(1, width));
    return int(std::ceil(m_layout.size().height()));
}

QSize BlocksCanvas::sizeHint() const
{
    ensureLayout();
    // Never asks for less than 200 by 140.
    return QSize(int(m_layout.size().width()), heightForWidth(width())).expandedTo(QSize(200, 140));
}

void BlocksCanvas::paintEvent(QPaintEvent *event)
{
    ensureLayout();
    QPainter painter(this);
    BlockCanvasState state = m_state;
    if (state.hovered && m_hoverProgress->value() < 1)
        state.fading.push_back({*state.hovered, m_hoverProgress->value()});
    paintBlocks(painter, m_layout, state, event->rect());
}

DropTargetProvider::TargetId BlocksCanvas::idOf(const Target &target) const
{
    // Found by linear search, so the same place keeps the same id across the rebuilds a hover
    // causes. Ids are indices into m_targets, which only grows until the next drag starts.
    const auto found = std::find(m_targets.begin(), m_targets.end(), target);
    if (found != m_targets.end())
        return TargetId(found - m_targets.begin());
    m_targets.push_back(target);
    return TargetId(m_targets.size() - 1);
}

std::vector<DropTargetProvider::TargetId> BlocksCanvas::dropTargetsAt(QPointF local) const
{
    ensureLayout();
    std::vector<TargetId> ids;
    const std::vector<DropTarget> under = m_layout.dropTargetsAt(local);
    const auto isHole = [](const DropTarget &target) { return std::holds_alternative<HoleRef>(target); };
    // Holes come first so that a hole sitting over a seam's row wins.
    for (const DropTarget &target : under)
        if (isHole(target))
            ids.push_back(idOf({target}));
    // An open seam pushed the blocks under the pointer away: it stays the target while the
    // pointer is within its rows (beside a body's seam too, over the container's foot), so that
    // the target does not jump as they move.
    const SeamRef *open = m_state.hovered ? std::get_if<SeamRef>(&*m_state.hovered) : nullptr;
    // While a hovered hole holds a seam open, that seam still counts as open here.
    if (!open && m_state.heldOpen)
        open = &*m_state.heldOpen;
    if (open) {
        const std::optional<QRectF> gap = m_layout.seamRect(open->list, open->index);
        // Only the pointer's height is tested: anywhere across the gap's rows keeps the seam, even
        // to the side of the blocks.
        if (gap && local.y() >= gap->top() && local.y() < gap->bottom())
            ids.push_back(idOf({*open}));
    }
    for (const DropTarget &target : under)
        if (!isHole(target))
            ids.push_back(idOf({target}));
    // Last: the seam a learner means by pointing at a block, or below the program.
    if (const std::optional<DropTarget> meant = m_layout.statementTargetAt(local))
        ids.push_back(idOf({*meant, true}));
    return ids;
}

std::vector<DropTargetProvider::TargetId> BlocksCanvas::targetsBeside(QPointF local) const
{
    ensureLayout();
    std::vector<TargetId> ids;
    // Beside the canvas only the empty zone and a meant seam make sense. Holes and open seams are
    // not offered.
    for (const DropTarget &target : m_layout.dropTargetsAt(local))
        if (std::holds_alternative<EmptyZoneRef>(target))
            ids.push_back(idOf({target}));
    if (const std::optional<DropTarget> meant = m_layout.statementTargetAt(local))
        ids.push_back(idOf({*meant, true}));
    return ids;
}

bool BlocksCanvas::acceptsDrop(TargetId id, const DragPayload &payload) const
{
    // An id from before the list was emptied at a drag's start falls outside it and is refused.
    if (id >= m_targets.size())
        return false;
    const Target &target = m_targets[id];
    if (const auto *hole = std::get_if<HoleRef>(&target.place))
        return m_holeRules.accepts(*hole, payload);
    if (target.statementsOnly)
        return isStatement(payload);
    return true; // seams, the empty zone and empty bodies take anything, and ignore what they cannot use
}

void BlocksCanvas::setDropHover(std::optional<TargetId> id)
{
    std::optional<DropTarget> hovered;
    if (id && *id < m_targets.size())
        hovered = m_targets[*id].place;
    // Hovering the same target again changes nothing, and its animation goes on.
    if (hovered == m_state.hovered)
        return;
    // A hole that an open seam pushed down keeps the seam open while it is hovered.
    const auto *hole = hovered ? std::get_if<HoleRef>(&*hovered) : nullptr;
    const auto *seam = m_state.hovered ? std::get_if<SeamRef>(&*m_state.hovered) : nullptr;
    // Any hold is lifted first and set again only for a hole. Moving from a seam onto a hole whose
    // box overlaps the seam's gap holds that seam open. Moving between holes carries over an
    // earlier hold. Any other target lets it close.
    const std::optional<SeamRef> wasHeld = std::exchange(m_state.heldOpen, std::nullopt);
    if (const PlacedBlockPtr owner = hole ? hole->owner.lock() : nullptr; owner && seam) {
        const std::optional<QRectF> gap = layout().seamRect(seam->list, seam->index);
        const std::optional<QRectF> box = layout().holeRect(*owner, hole->hole);
        if (gap && box && box->top() < gap->bottom() && box->bottom() > gap->top())
            m_state.heldOpen = *seam;
    } else if (hole) {
        m_state.heldOpen = wasHeld;
    }
    m_state.hovered = hovered;
    // Progress restarts at 0. Coming back to the seam that was held open jumps straight to 1, so
    // it does not close and reopen. Any other target grows over seamGrowth, and no target stays at
    // 0.
    m_hoverProgress->jumpTo(0);
    const auto *back = hovered ? std::get_if<SeamRef>(&*hovered) : nullptr;
    if (back && wasHeld == *back)
        m_hoverProgress->jumpTo(1); // it stood open all along
    else if (hovered)
        m_hoverProgress->animateTo(1, seamGrowth);
    // The hover and hold are part of the layout, so it is built again and the canvas asks for its
    // new height.
    m_dirty = true;
    updateGeometry();
    update();
}

void BlocksCanvas::dropOn(TargetId id, const DragPayload &payload)
{
    // An out-of-range id does nothing.
    if (id >= m_targets.size())
        return;
    const DropTarget target = m_targets[id].place;
    // An empty body means index 0 of its container's list, and the empty zone means index 0 of the
    // top list (an empty ListRef).
    if (const auto *seam = std::get_if<SeamRef>(&target))
        m_editor.onDrop(seam->list, seam->index, payload);
    else if (const auto *body = std::get_if<EmptyBodyRef>(&target))
        m_editor.onDrop(ListRef{body->container}, 0, payload);
    else if (std::holds_alternative<EmptyZoneRef>(target))
        m_editor.onDrop(ListRef{}, 0, payload);
    else if (const auto *hole = std::get_if<HoleRef>(&target))
        m_holeRules.drop(*hole, payload);
}

} // namespace zemarill
