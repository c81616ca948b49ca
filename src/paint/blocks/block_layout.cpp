/*
 * Answers geometric questions about a laid-out program: which node draws a block, where a hole or
 * seam lies, and what a point hits, grabs, taps or drops onto. LayoutBuilder fills m_nodes in
 * painting order together with the block and list maps, and every query here only reads them.
 * Pointer queries go through hitPath, which descends from the root, asking the topmost child
 * first, and returns nodes innermost first. statementTargetAt instead walks rows by height alone,
 * descending into container bodies, so a drop beside a block still finds a seam.
 */
#include "paint/blocks/block_layout.h"

#include "paint/blocks/block_layout_builder.h"
#include "paint/blocks/overlap_column.h"

namespace zemarill {
namespace {

// Columns place their children and leave the pointer to them; every other box takes it.
bool takesPointer(NodeKind kind)
{
    return kind != NodeKind::list && kind != NodeKind::container;
}

} // namespace

BlockLayout::BlockLayout() = default;

// A new builder is made for each rebuild. It clears the nodes and both maps first, so no earlier
// node index survives a rebuild.
void BlockLayout::rebuild(const BlockList &program, double width, const BlockCanvasState &state, double emptyHeight)
{
    LayoutBuilder(*this, state).program(program, width, emptyHeight);
}

std::optional<int> BlockLayout::nodeOfBlock(const PlacedBlock &block) const
{
    const auto found = m_blockNodes.find(&block);
    if (found == m_blockNodes.end())
        return std::nullopt;
    return found->second;
}

std::optional<QRectF> BlockLayout::rectOfBlock(const PlacedBlock &block) const
{
    if (const std::optional<int> index = nodeOfBlock(block))
        return m_nodes[std::size_t(*index)].rect;
    return std::nullopt;
}

std::optional<QRectF> BlockLayout::holeRect(const PlacedBlock &owner, int hole) const
{
    std::optional<int> chip = nodeOfBlock(owner);
    if (!chip)
        return std::nullopt;
    // A container's header chip is its column's first child.
    if (m_nodes[std::size_t(*chip)].kind == NodeKind::container)
        ++*chip;
    // Only the chip's own subtree is scanned, in painting order, so the first match is the first
    // appearance. Holes of nested chips have other owners and fail the owner check.
    for (int i = *chip + 1; i < m_nodes[std::size_t(*chip)].end; ++i) {
        const LayoutNode &node = m_nodes[std::size_t(i)];
        if (node.kind == NodeKind::hole && node.block.get() == &owner && node.number == hole)
            return node.rect;
    }
    return std::nullopt;
}

std::optional<QRectF> BlockLayout::seamRect(const ListRef &list, int index) const
{
    const PlacedBlockPtr owner = list.owner.lock();
    // A null lock stands for the program's own list only when the reference is the same as an
    // empty one. A reference whose block is gone finds nothing.
    if (!owner && !sameBlock(list.owner, {}))
        return std::nullopt;
    const auto found = m_listNodes.find(owner.get());
    if (found == m_listNodes.end())
        return std::nullopt;
    // Seams are direct children of the list node, so walking the sibling chain back from the last
    // child finds the one numbered index.
    for (int child = m_nodes[std::size_t(found->second)].lastChild; child >= 0;
         child = m_nodes[std::size_t(child)].previousSibling) {
        const LayoutNode &node = m_nodes[std::size_t(child)];
        if (node.kind == NodeKind::seam && node.number == index)
            return node.rect;
    }
    return std::nullopt;
}

std::vector<DropTarget> BlockLayout::dropTargetsAt(QPointF point) const
{
    std::vector<DropTarget> targets;
    // hitPath is innermost first, so the targets come out innermost first. Only droppable holes
    // count, so drop-downs and holes without a slot never take a drop.
    for (const int index : hitPath(point)) {
        const LayoutNode &node = m_nodes[std::size_t(index)];
        switch (node.kind) {
        case NodeKind::seam: targets.emplace_back(SeamRef{ListRef{node.block}, node.number}); break;
        case NodeKind::hole:
            if (node.droppable)
                targets.emplace_back(HoleRef{node.block, node.number, std::nullopt});
            break;
        case NodeKind::emptyBody: targets.emplace_back(EmptyBodyRef{node.block}); break;
        case NodeKind::emptyZone: targets.emplace_back(EmptyZoneRef{}); break;
        default: break;
        }
    }
    return targets;
}

std::optional<DropTarget> BlockLayout::statementTargetAt(QPointF point) const
{
    // An empty program's root is the empty zone, not a list, so there is no row to choose.
    if (m_nodes.empty() || m_nodes.front().kind != NodeKind::list)
        return std::nullopt;
    const double y = point.y();
    int list = 0;
    for (;;) {
        const LayoutNode &column = m_nodes[std::size_t(list)];
        const ListRef here{column.block};
        const int row = rowAt(list, y);
        if (row < 0) {
            const bool above = y < column.rect.top();
            // Outside every row: above the column the target is seam 0, otherwise the list's last
            // child, which stackList always adds as the trailing seam.
            return SeamRef{here, above ? 0 : m_nodes[std::size_t(column.lastChild)].number};
        }
        const LayoutNode &block = m_nodes[std::size_t(row)];
        if (block.kind == NodeKind::seam)
            return SeamRef{here, block.number};
        // stackList puts a seam right before each block, so this is the seam with the block's own
        // index. For the block at index 2, the seams above and below are 2 and 3.
        const int before = m_nodes[std::size_t(block.previousSibling)].number;
        const auto nearer = [&](const QRectF &box, DropTarget above, DropTarget below) {
            return y < box.center().y() ? above : below;
        };
        if (block.kind != NodeKind::container)
            return nearer(block.rect, SeamRef{here, before}, SeamRef{here, before + 1});

        // A container's pieces: header, body, and the foot, which lies over the body's end.
        const int header = row + 1;
        const int body = m_nodes[std::size_t(header)].end;
        const int inner = body + 1;
        const LayoutNode &held = m_nodes[std::size_t(inner)];
        const ListRef own{block.block};
        const auto bodyEnd = [&](bool first) -> DropTarget {
            if (held.kind == NodeKind::emptyBody)
                return EmptyBodyRef{block.block};
            return SeamRef{own, first ? 0 : m_nodes[std::size_t(held.lastChild)].number};
        };
        // The foot is the container's last child and is pulled up over the body's end, so it is
        // tested before the body.
        if (const QRectF &foot = m_nodes[std::size_t(block.lastChild)].rect; y >= foot.top())
            return nearer(foot, bodyEnd(false), SeamRef{here, before + 1});
        if (y >= m_nodes[std::size_t(body)].rect.top()) {
            if (held.kind == NodeKind::emptyBody)
                return EmptyBodyRef{block.block};
            // Descending into the body's list repeats the row search there with the same y, to any
            // depth of nesting.
            list = inner;
            continue;
        }
        // Above the body's top: over the header, the upper half gives the seam before the
        // container and the lower half the body's first seam.
        return nearer(m_nodes[std::size_t(header)].rect, SeamRef{here, before}, bodyEnd(true));
    }
}

// Children are walked from the last, so where rows overlap the later one, drawn on top, wins. A
// seam is only kept as a fallback, so a block sharing that height with a seam is chosen over it.
int BlockLayout::rowAt(int list, double y) const
{
    int gap = -1;
    for (int child = m_nodes[std::size_t(list)].lastChild; child >= 0; child = m_nodes[std::size_t(child)].previousSibling) {
        const LayoutNode &node = m_nodes[std::size_t(child)];
        if (y < node.rect.top() || y >= node.rect.bottom())
            continue;
        if (node.kind != NodeKind::seam)
            return child;
        if (gap < 0)
            gap = child;
    }
    return gap;
}

// The first chip or oval on the path is the innermost. A container node is neither, so a container
// is grabbed by its header chip, whose block is the container's.
std::optional<BlockGrab> BlockLayout::grabAt(QPointF point) const
{
    for (const int index : hitPath(point)) {
        const LayoutNode &node = m_nodes[std::size_t(index)];
        if (node.kind != NodeKind::chip && node.kind != NodeKind::oval)
            continue;
        BlockGrab grab{node.block, node.rect, std::nullopt};
        // When the grabbed value sits in a hole, the hole is reported; part is given only for an
        // entry of a comma group.
        if (const LayoutNode &parent = m_nodes[std::size_t(node.parent)]; parent.kind == NodeKind::hole) {
            grab.heldIn = HoleRef{parent.block, parent.number,
                                  node.part >= 0 ? std::optional<int>(node.part) : std::nullopt};
        }
        return grab;
    }
    return std::nullopt;
}

// A drop-down hole counts even though it is never droppable, because a tap opens its choices.
std::optional<HoleTap> BlockLayout::holeAt(QPointF point) const
{
    for (const int index : hitPath(point)) {
        const LayoutNode &node = m_nodes[std::size_t(index)];
        const bool dropdown = node.kind == NodeKind::hole && node.look == HoleLook::dropdown;
        if (node.kind == NodeKind::hole && (node.droppable || dropdown))
            return HoleTap{HoleRef{node.block, node.number, std::nullopt}, dropdown, node.rect};
    }
    return std::nullopt;
}

std::vector<int> BlockLayout::hitPath(QPointF point) const
{
    std::vector<int> path;
    if (!m_nodes.empty())
        hit(0, point, path);
    return path;
}

// A point outside a node's box is not offered to its children. Each node that takes the point is
// appended after its descendant, as the recursion unwinds, which makes the path innermost first.
bool BlockLayout::hit(int index, QPointF point, std::vector<int> &path) const
{
    const LayoutNode &node = m_nodes[std::size_t(index)];
    if (!boxContains(node.rect, point))
        return false;
    // The child painted last is on top, so it is asked first; the first that takes the point ends the search.
    for (int child = node.lastChild; child >= 0; child = m_nodes[std::size_t(child)].previousSibling) {
        if (hit(child, point, path)) {
            path.push_back(index);
            return true;
        }
    }
    // Lists and containers take the point only through a child, so a point in their box that no
    // child takes is no hit.
    if (!takesPointer(node.kind))
        return false;
    path.push_back(index);
    return true;
}

} // namespace zemarill
