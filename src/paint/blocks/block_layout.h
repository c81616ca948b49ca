#pragma once

#include "engine/program/placed_block.h"
#include "paint/blocks/block_targets.h"
#include "paint/blocks/block_template.h"
#include "paint/blocks/block_text.h"

#include <QHash>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace zemarill {

enum class NodeKind : std::uint8_t {
    list,      // a block list's column of seams and blocks; takes no pointer of its own
    seam,      // the drop gap before a block, or after the last
    container, // a container's column of header, body and foot; takes no pointer of its own
    chip,      // a block's shape: a statement, a container's header or a nested reporter
    oval,      // a variable reference
    body,      // a container's body behind its coloured left border
    foot,      // the piece that closes a container
    emptyBody, // the drop target of an empty body
    emptyZone, // the drop target of the empty program
    hole,      // one appearance of a hole in a chip
    text,      // a run of text: a template's, a hole's value, a comma
};

enum class HoleLook : std::uint8_t {
    textBox,  // a value typed or chosen, or none
    dropdown, // a drop-down's choice and chevron
    frame,    // a nested block or a comma group, framed while hovered
};

// One node of the laid-out tree. Nodes are kept in painting order: a node before its children,
// a later sibling over an earlier one.
struct LayoutNode {
    QRectF rect;          // in the layout's coordinates
    PlacedBlockPtr block; // the block drawn; a hole's owner; a list's, seam's or empty body's owner (null: the program)
    QString text;         // a text node's text
    int parent = -1;
    int lastChild = -1;
    int previousSibling = -1;
    int end = 0;          // one past the last node of the subtree
    int number = 0;       // a seam's index; a hole's number (-1 for one no slot can have)
    int part = -1;        // a nested block's part of its hole's comma group; -1 when it is the hole's value
    NodeKind kind = NodeKind::list;
    HoleLook look = HoleLook::textBox;
    BlockFont font = BlockFont::blockText;
    bool wraps = false;     // a text broken into lines
    bool droppable = false; // a hole that takes drops and taps on its value: it has a slot and is no drop-down
    bool empty = false;     // a hole without a value
};

// What a long press at a point picks up: the innermost chip or variable oval there (of a
// container only its header), where it is drawn, and the hole it sits in, if any.
struct BlockGrab {
    PlacedBlockPtr block;
    QRectF rect;
    std::optional<HoleRef> heldIn;
};

// The hole a tap at a point opens: the innermost hole there that a tap edits.
struct HoleTap {
    HoleRef hole;
    bool dropdown = false;
    QRectF rect;
};

// The workspace's program laid out for painting and for the pointer, in the coordinates of the
// scrolled content (its top-left corner at 0, 0). The program is edited in place, so the layout
// is rebuilt after every change; it keeps the measured texts between rebuilds.
class BlockLayout {
public:
    // Needs the application's fonts loaded.
    BlockLayout();

    // Lays out the program width wide with the state's seam openings: the lists as overlap
    // columns of seams and blocks, or the empty drop zone for an empty program, at least
    // emptyHeight tall (the whole card, so that no drop on it is lost).
    void rebuild(const BlockList &program, double width, const BlockCanvasState &state, double emptyHeight = 0);

    QSizeF size() const { return m_nodes.empty() ? QSizeF() : m_nodes.front().rect.size(); }
    const std::vector<LayoutNode> &nodes() const { return m_nodes; }
    const TextMeasurer &text() const { return m_text; }

    // The node that draws block: a container's whole column, a chip or a variable oval.
    std::optional<int> nodeOfBlock(const PlacedBlock &block) const;
    std::optional<QRectF> rectOfBlock(const PlacedBlock &block) const;
    // The first appearance of hole number hole in owner's chip.
    std::optional<QRectF> holeRect(const PlacedBlock &owner, int hole) const;
    std::optional<QRectF> seamRect(const ListRef &list, int index) const;

    // The drop targets under point, innermost first: a hole of a nested block before the hole
    // that holds it; a seam, an empty body or the empty zone only where no block covers it.
    std::vector<DropTarget> dropTargetsAt(QPointF point) const;
    // Where a statement dropped at point goes when no target under it takes it, by the row the
    // point's height crosses: over a block (its own box or beside it), the seam above or below
    // the block's middle in its list; over a container's header, the seam above it or the body's
    // first; over its body, as over the body's blocks; over its foot, the body's last seam or the
    // one after the container; in an open gap, its seam; below the program, its last seam.
    std::optional<DropTarget> statementTargetAt(QPointF point) const;
    std::optional<BlockGrab> grabAt(QPointF point) const;
    std::optional<HoleTap> holeAt(QPointF point) const;

private:
    friend class LayoutBuilder;
    using TemplateCache = QHash<QString, std::shared_ptr<const std::vector<TemplatePiece>>>;

    // The nodes that take the pointer at point, innermost first.
    std::vector<int> hitPath(QPointF point) const;
    bool hit(int node, QPointF point, std::vector<int> &path) const;
    // The child of a list's column whose rows y crosses: a block before a seam, and where two
    // overlap the later one, on top; -1 for none.
    int rowAt(int list, double y) const;

    std::vector<LayoutNode> m_nodes;
    std::unordered_map<const PlacedBlock *, int> m_blockNodes;
    std::unordered_map<const PlacedBlock *, int> m_listNodes; // key null: the program
    TextMeasurer m_text;
    TemplateCache m_templates;
};

} // namespace zemarill
