/*
 * Declares the builder that turns a program into the flat node list of a BlockLayout. program() is
 * the entry point, and the private members below it descend through lists, seams, containers,
 * chips, holes and text, each taking a parent node index and a width limit. add() creates nodes,
 * close() and place() give them a size and a position, and finish() runs last. The builder holds
 * references to the layout it writes and the state it reads, owns neither, and both must outlive
 * it.
 */
#pragma once

#include "paint/blocks/block_layout.h"

#include <span>

namespace zemarill {

// Builds a BlockLayout's nodes from a program, each child placed relative to its parent while
// the parent's size is still being worked out; finish() makes every position absolute.
class LayoutBuilder {
public:
    // Only references are stored, so a temporary BlockCanvasState passed here would dangle once
    // the statement ends.
    LayoutBuilder(BlockLayout &layout, const BlockCanvasState &state) : m_layout(layout), m_state(state) {}

    void program(const BlockList &program, double width, double emptyHeight);

private:
    int add(NodeKind kind, int parent, const PlacedBlockPtr &block = {});
    // Unchecked index into the layout's node vector; the reference it returns stops being valid
    // once later nodes are added and that vector grows, so keep indices rather than references
    // across add() calls.
    LayoutNode &node(int index) { return m_layout.m_nodes[std::size_t(index)]; }
    void close(int index, QSizeF size);
    // Moves the rectangle's corner and keeps its size, so a size that close() set earlier survives
    // placing.
    void place(int index, QPointF at) { node(index).rect.moveTopLeft(at); }
    QSizeF placeColumn(std::span<const int> children, std::span<const double> offsets, double maxWidth);
    QSizeF placeRow(std::span<const int> children, std::span<const double> sideMargins, double maxWidth,
                    double spacing, double lineSpacing, double minWidth, QPointF origin);
    void finish();

    int stackList(const BlockList &list, const PlacedBlockPtr &owner, int parent, double maxWidth, bool overlapFirst);
    int seam(const PlacedBlockPtr &owner, int index, int parent, double maxWidth);
    int emptyBody(const PlacedBlockPtr &owner, int parent, double maxWidth);
    int container(const PlacedBlockPtr &block, int parent, double maxWidth);
    int chip(const PlacedBlockPtr &block, int parent, double maxWidth, double minWidth = 0);
    int hole(const PlacedBlockPtr &owner, int number, int parent, double maxWidth);
    int dropdown(int hole, const QString &choice, double maxWidth);
    int textBox(int hole, const QString &value, double maxWidth);
    int frame(int hole, const SlotValue &value, double maxWidth);
    int nestedValue(const PlacedBlockPtr &block, int parent, double maxWidth, int part);
    int text(BlockFont font, const QString &text, int parent, double maxWidth, const PlacedBlockPtr &block = {});

    std::shared_ptr<const std::vector<TemplatePiece>> templateOf(const QString &templateText);

    BlockLayout &m_layout;
    const BlockCanvasState &m_state;
};

} // namespace zemarill
