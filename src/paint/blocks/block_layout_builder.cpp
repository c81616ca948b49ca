/*
 * Builds a BlockLayout's node tree from a program in one depth-first pass. Each node is added
 * under its parent, its children are built and placed relative to it, and close then sets its size
 * and marks where its subtree ends. The shapes follow the program: a list is a column of seams and
 * blocks, a container a column of header chip, body and foot, a chip a wrapping row of template
 * texts and holes, and a hole a text box, a drop-down or a frame around nested values. Positions
 * stay local to the parent until finish adds each parent's offset. Each level shrinks the width it
 * passes down by its padding.
 */
#include "paint/blocks/block_layout_builder.h"

#include "paint/blocks/block_geometry.h"
#include "paint/blocks/overlap_column.h"
#include "paint/blocks/wrap_row.h"

#include "engine/program/variable_reference.h"

#include <algorithm>

namespace zemarill {
namespace {

using namespace blockGeometry;

// Shown in a hole or group entry that has no text, so an empty hole still has a width to measure
// and tap.
const QString emptyMark = QStringLiteral("···");
const QString comma = QStringLiteral(",");

double horizontal(const QMarginsF &margins)
{
    return margins.left() + margins.right();
}

QPointF topLeft(const QMarginsF &margins)
{
    return {margins.left(), margins.top()};
}

} // namespace

void LayoutBuilder::program(const BlockList &program, double width, double emptyHeight)
{
    m_layout.m_nodes.clear();
    m_layout.m_blockNodes.clear();
    m_layout.m_listNodes.clear();
    // A negative width is treated as zero, so no size below is ever negative.
    width = std::max(width, 0.0);
    if (program.empty()) {
        // An empty program is a single empty-zone root at least zoneMinHeight (140) tall. An
        // emptyHeight of 500 makes it 500 tall.
        close(add(NodeKind::emptyZone, -1), {width, std::max(zoneMinHeight, emptyHeight)});
    } else {
        // The program's list has a null owner, so it is keyed under null in m_listNodes. Its first
        // block is not pulled up (overlapFirst is false).
        stackList(program, {}, -1, width, false);
    }
    // Every position so far is relative to its parent; the queries need finish to have run.
    finish();
}

// The new node becomes its parent's last child, and the previous last child becomes its previous
// sibling. Children are therefore chained from the last back to the first.
int LayoutBuilder::add(NodeKind kind, int parent, const PlacedBlockPtr &block)
{
    const int index = int(m_layout.m_nodes.size());
    LayoutNode &added = m_layout.m_nodes.emplace_back();
    added.kind = kind;
    added.block = block;
    added.parent = parent;
    if (parent >= 0) {
        added.previousSibling = node(parent).lastChild;
        node(parent).lastChild = index;
    }
    return index;
}

// end is the node count at the time of closing, so a node must be closed only after all of its
// descendants have been added.
void LayoutBuilder::close(int index, QSizeF size)
{
    LayoutNode &closed = node(index);
    closed.rect.setSize(size);
    closed.end = int(m_layout.m_nodes.size());
}

// The children must already be closed, since their sizes feed the column. The positions it gives
// are relative to the column's own node.
QSizeF LayoutBuilder::placeColumn(std::span<const int> children, std::span<const double> offsets, double maxWidth)
{
    std::vector<QSizeF> sizes;
    sizes.reserve(children.size());
    for (const int child : children)
        sizes.push_back(node(child).rect.size());
    const OverlapColumnLayout column = layOutOverlapColumn(sizes, offsets, BoxConstraints{.maxWidth = maxWidth});
    for (std::size_t i = 0; i < children.size(); ++i)
        place(children[i], column.positions[i]);
    return column.size;
}

// Each side margin widens a child's box on both sides, and the child sits that far in. A comma
// with margin 2 gets a box 4 px wider, with its text 2 px from the box's left edge. Children
// beyond sideMargins get no margin.
QSizeF LayoutBuilder::placeRow(std::span<const int> children, std::span<const double> sideMargins, double maxWidth,
                               double spacing, double lineSpacing, double minWidth, QPointF origin)
{
    const auto margin = [&](std::size_t i) { return i < sideMargins.size() ? sideMargins[i] : 0.0; };
    std::vector<QSizeF> sizes;
    sizes.reserve(children.size());
    for (std::size_t i = 0; i < children.size(); ++i)
        sizes.push_back(node(children[i]).rect.size() + QSizeF(2 * margin(i), 0));
    const WrapRowLayout row = layOutWrapRow(sizes, maxWidth, spacing, lineSpacing, minWidth);
    for (std::size_t i = 0; i < children.size(); ++i)
        place(children[i], origin + row.positions[i] + QPointF(margin(i), 0));
    return row.size;
}

// The root has no parent and stays where its rect is; add leaves that rect at 0, 0.
void LayoutBuilder::finish()
{
    // Parents come before their children, so each parent is already in place.
    for (LayoutNode &each : m_layout.m_nodes) {
        if (each.parent >= 0)
            each.rect.translate(m_layout.m_nodes[std::size_t(each.parent)].rect.topLeft());
    }
}

int LayoutBuilder::stackList(const BlockList &list, const PlacedBlockPtr &owner, int parent, double maxWidth,
                             bool overlapFirst)
{
    // An empty list becomes an empty-body node with no seams. Only container bodies reach this,
    // since program() handles the empty program itself.
    if (list.empty())
        return emptyBody(owner, parent, maxWidth);
    const int index = add(NodeKind::list, parent, owner);
    // emplace keeps any earlier entry for the same owner.
    m_layout.m_listNodes.emplace(owner.get(), index);
    std::vector<int> children;
    std::vector<double> offsets;
    // n blocks give 2n + 1 children: a seam before each block and one after the last. For 3 blocks
    // that is 7 children, with seams numbered 0 to 3.
    children.reserve(2 * list.size() + 1);
    offsets.reserve(2 * list.size() + 1);
    for (std::size_t i = 0; i < list.size(); ++i) {
        children.push_back(seam(owner, int(i), index, maxWidth));
        offsets.push_back(0);
        const PlacedBlockPtr &block = list[i];
        children.push_back(block->def()->isContainer ? container(block, index, maxWidth)
                                                     : chip(block, index, maxWidth));
        // Every block after the first is pulled up by blockPull (−14) over the seam before it, and
        // so is a body's first block, where overlapFirst is true.
        offsets.push_back(i > 0 || overlapFirst ? blockPull : 0);
    }
    children.push_back(seam(owner, int(list.size()), index, maxWidth));
    offsets.push_back(0);
    close(index, placeColumn(children, offsets, maxWidth));
    return index;
}

int LayoutBuilder::seam(const PlacedBlockPtr &owner, int at, int parent, double maxWidth)
{
    const int index = add(NodeKind::seam, parent, owner);
    node(index).number = at;
    const double opening = m_state.opening(SeamRef{ListRef{owner}, at});
    // The height grows linearly with the seam's opening: an opening of 0.5 gives 8 + 24 × 0.5 = 20
    // px.
    close(index, {maxWidth, seamIdle + (seamOpen - seamIdle) * opening});
    return index;
}

int LayoutBuilder::emptyBody(const PlacedBlockPtr &owner, int parent, double maxWidth)
{
    const int index = add(NodeKind::emptyBody, parent, owner);
    const double words = m_layout.m_text.metrics(BlockFont::hint).height();
    // One line of hint text plus margin, border and inset above and below: 2 × (4 + 1.5 + 10) = 31
    // px more than the text height.
    close(index, {maxWidth, 2 * (hintMargin + hintBorder + hintInset) + words});
    return index;
}

int LayoutBuilder::container(const PlacedBlockPtr &block, int parent, double maxWidth)
{
    const int index = add(NodeKind::container, parent, block);
    // This entry comes first, so the header chip's later emplace for the same block is ignored and
    // nodeOfBlock gives the whole column.
    m_layout.m_blockNodes.emplace(block.get(), index);
    const int header = chip(block, index, maxWidth, containerMinWidth);

    const int body = add(NodeKind::body, index, block);
    // The body's list gets bodyIndent (35) less width and sits 15 px into the body, which is 15 px
    // wider than the list.
    const int inner = stackList(block->children, block, body, std::max(0.0, maxWidth - bodyIndent), true);
    place(inner, {bodyIndent - bodyMargin, 0});
    close(body, node(inner).rect.size() + QSizeF(bodyIndent - bodyMargin, 0));

    const int foot = add(NodeKind::foot, index, block);
    // Foot content 90×4 grown by its padding is 114×20. Its minimum width of 100 is capped at
    // maxWidth, so a narrow room still gives consistent constraints.
    const BoxConstraints footWidth{.minWidth = std::min(containerMinWidth, maxWidth), .maxWidth = maxWidth};
    close(foot, footWidth.constrain(footContent.grownBy(footPadding)));

    // The column lays the body out with its margin, which the body's own box (its border and
    // what takes the pointer) leaves out.
    node(body).rect.setWidth(node(body).rect.width() + bodyMargin);
    const int children[] = {header, body, foot};
    // The foot overlaps the body only when the body holds blocks; an empty body's hint is left
    // uncovered.
    const double offsets[] = {0, 0, block->children.empty() ? 0 : blockPull};
    close(index, placeColumn(children, offsets, maxWidth));
    node(body).rect.adjust(bodyMargin, 0, 0, 0);
    return index;
}

int LayoutBuilder::chip(const PlacedBlockPtr &block, int parent, double maxWidth, double minWidth)
{
    const int index = add(NodeKind::chip, parent, block);
    m_layout.m_blockNodes.emplace(block.get(), index);
    const double pad = horizontal(chipPadding);
    const double contentMax = std::max(0.0, maxWidth - pad);
    // The minimum width is capped at maxWidth so that a chip in a narrow room never asks for more
    // than it is given.
    const BoxConstraints constraints{.minWidth = std::min(minWidth, maxWidth), .maxWidth = maxWidth};
    std::vector<int> pieces;
    const auto templatePieces = templateOf(block->def()->templateText);
    pieces.reserve(templatePieces->size());
    for (const TemplatePiece &piece : *templatePieces) {
        // Template pieces keep their order: a hole piece builds the hole of its number, and a text
        // piece builds a run that carries the block.
        pieces.push_back(piece.isHole ? hole(block, piece.hole, index, contentMax)
                                      : text(BlockFont::blockText, piece.text, index, contentMax, block));
    }
    // Pieces wrap within the room left after padding, at least the chip's minimum width less its
    // padding, and start inside the top-left padding.
    const QSizeF content = placeRow(pieces, {}, contentMax, pieceSpacing, pieceSpacing,
                                    std::max(0.0, constraints.minWidth - pad), topLeft(chipPadding));
    close(index, constraints.constrain(content.grownBy(chipPadding)));
    return index;
}

int LayoutBuilder::hole(const PlacedBlockPtr &owner, int number, int parent, double maxWidth)
{
    const int index = add(NodeKind::hole, parent, owner);
    node(index).number = number;
    const std::vector<SlotDefPtr> &slotDefs = owner->def()->slotDefs;
    // A hole number with no slot definition or no value behind it (such as −1) gets no value, is
    // not droppable and shows as an empty text box.
    const bool hasSlot = number >= 0 && std::size_t(number) < slotDefs.size() && number < owner->valueCount();
    static const SlotValue none;
    const SlotValue &value = hasSlot ? owner->values()[std::size_t(number)] : none;
    const QString *typed = std::get_if<QString>(&value);

    if (hasSlot && slotDefs[std::size_t(number)]->dropdown) {
        // An empty drop-down shows its first option, yet the run still waits for a choice.
        const QStringList &options = slotDefs[std::size_t(number)]->options;
        // The hole stays empty until a text is chosen. options.value(0) gives an empty text when
        // there are no options.
        node(index).empty = !typed;
        return dropdown(index, typed ? *typed : options.value(0), maxWidth);
    }
    node(index).droppable = hasSlot;
    const auto *nested = std::get_if<PlacedBlockPtr>(&value);
    const auto *group = std::get_if<SlotGroup>(&value);
    // A null nested block or an empty group falls through to the text box below.
    if ((nested && *nested) || (group && !group->empty()))
        return frame(index, value, maxWidth);
    // An empty comma group shows as an empty hole: it has nothing to join.
    node(index).empty = !typed;
    return textBox(index, typed ? *typed : QString(), maxWidth);
}

int LayoutBuilder::dropdown(int hole, const QString &choice, double maxWidth)
{
    node(hole).look = HoleLook::dropdown;
    // The text's room is reduced by the insets, the gap and the chevron: 6 + 4 + 3 + 8 = 21 px.
    const double around = horizontal(dropdownInsets) + chevronGap + chevron.width();
    const int words = text(BlockFont::dropdown, choice, hole, std::max(0.0, maxWidth - around));
    place(words, topLeft(dropdownInsets));
    const QSizeF size = node(words).rect.size();
    close(hole, {size.width() + around, size.height() + dropdownInsets.top() + dropdownInsets.bottom()});
    return hole;
}

int LayoutBuilder::textBox(int hole, const QString &value, double maxWidth)
{
    const int words = text(BlockFont::holeText, value.isEmpty() ? emptyMark : value, hole,
                           std::max(0.0, maxWidth - horizontal(holeTextInsets)));
    place(words, topLeft(holeTextInsets));
    // The insets include the border: 6 px on each side and 4 px above and below, so a 30×16 text
    // makes a 42×24 hole.
    close(hole, node(words).rect.size().grownBy(holeTextInsets));
    return hole;
}

int LayoutBuilder::frame(int hole, const SlotValue &value, double maxWidth)
{
    node(hole).look = HoleLook::frame;
    const double inner = std::max(0.0, maxWidth - 2 * frameInset);
    const QPointF origin(frameInset, frameInset);
    QSizeF content;
    if (const auto *nested = std::get_if<PlacedBlockPtr>(&value)) {
        // A single nested value has part −1, the whole value of the hole.
        const int child = nestedValue(*nested, hole, inner, -1);
        place(child, origin);
        content = node(child).rect.size();
    } else {
        const SlotGroup &group = std::get<SlotGroup>(value);
        std::vector<int> parts;
        std::vector<double> margins;
        for (std::size_t i = 0; i < group.size(); ++i) {
            if (i > 0) {
                // Every entry after the first is preceded by a comma text with a margin of 2 px.
                // Entries sit with no spacing between them and wrap with 3 px between lines.
                parts.push_back(text(BlockFont::holeText, comma, hole, inner));
                margins.push_back(commaMargin);
            }
            const auto *nested = std::get_if<PlacedBlockPtr>(&group[i]);
            const auto *typed = std::get_if<QString>(&group[i]);
            // An entry with no text, or an empty one, shows emptyMark.
            const QString &words = typed && !typed->isEmpty() ? *typed : emptyMark;
            parts.push_back(nested && *nested ? nestedValue(*nested, hole, inner, int(i))
                                              : text(BlockFont::holeText, words, hole, inner));
            margins.push_back(0);
        }
        content = placeRow(parts, margins, inner, 0, groupLineSpacing, 0, origin);
    }
    close(hole, content + QSizeF(2 * frameInset, 2 * frameInset));
    return hole;
}

int LayoutBuilder::nestedValue(const PlacedBlockPtr &block, int parent, double maxWidth, int part)
{
    int index = 0;
    // A variable reference is drawn as an oval holding its template text as its name, with no
    // holes. Any other nested block is drawn as a full chip, recursively.
    if (isVariableReference(*block->def())) {
        index = add(NodeKind::oval, parent, block);
        m_layout.m_blockNodes.emplace(block.get(), index);
        const int name = text(BlockFont::oval, block->def()->templateText, index,
                              std::max(0.0, maxWidth - horizontal(ovalPadding)));
        place(name, topLeft(ovalPadding));
        close(index, node(name).rect.size().grownBy(ovalPadding));
    } else {
        index = chip(block, parent, maxWidth);
    }
    // part records the value's place in a comma group, which grabAt reports through the hole it
    // sits in.
    node(index).part = part;
    return index;
}

int LayoutBuilder::text(BlockFont font, const QString &words, int parent, double maxWidth, const PlacedBlockPtr &block)
{
    const int index = add(NodeKind::text, parent, block);
    const MeasuredText measured = m_layout.m_text.measure(font, words, maxWidth);
    LayoutNode &added = node(index);
    added.text = words;
    added.font = font;
    added.wraps = measured.wraps;
    close(index, measured.size);
    return index;
}

// The cache belongs to the layout, so each template text is split once and the pieces are shared
// across rebuilds.
std::shared_ptr<const std::vector<TemplatePiece>> LayoutBuilder::templateOf(const QString &templateText)
{
    BlockLayout::TemplateCache &templates = m_layout.m_templates;
    auto known = templates.constFind(templateText);
    if (known == templates.cend())
        known = templates.insert(templateText, std::make_shared<const std::vector<TemplatePiece>>(splitTemplate(templateText)));
    return *known;
}

} // namespace zemarill
