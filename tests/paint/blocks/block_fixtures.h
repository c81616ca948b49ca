/*
 * Helpers for the block layout tests. Some build block definitions and placed blocks, some find
 * nodes in a built BlockLayout, and PlaceNames turns blocks, holes and drop targets into short
 * strings such as "hole sum 2" or "seam program 1". This lets the tests compare what the layout
 * reports against plain string lists.
 */
#pragma once

// Small programs for the block workspace's layout and painting tests.

#include "paint/blocks/block_layout.h"
#include "support/block_builders.h"

#include <QHash>
#include <QStringList>

namespace zemarill::testing {

// Gives a slotless reporter whose whole template is the variable's name, so the layout draws it as
// a chip showing only that name.
inline PlacedBlockPtr variableReference(const QString &name)
{
    return PlacedBlock::create(std::make_shared<const BlockDef>(
        BlockDef{.templateText = name, .category = QStringLiteral("referencia"), .isReporter = true}));
}

// Builds a definition with the given template and slot definitions, in the "variables" category
// unless another is given.
inline BlockDefPtr withSlots(const QString &templateText, std::vector<SlotDefPtr> slotDefs,
                             const QString &category = QStringLiteral("variables"))
{
    return std::make_shared<const BlockDef>(
        BlockDef{.templateText = templateText, .category = category, .slotDefs = std::move(slotDefs)});
}

// A container's header chip: the first child of its column.
inline QRectF headerRect(const BlockLayout &layout, const PlacedBlock &container)
{
    // Relies on the node order: a container's own node is immediately followed by its header chip.
    // The container must be in the layout, or the empty optional is dereferenced.
    return layout.nodes()[std::size_t(*layout.nodeOfBlock(container) + 1)].rect;
}

// Returns the earliest node of that kind in layout order, or nullopt when the layout has none.
inline std::optional<QRectF> firstRectOf(const BlockLayout &layout, NodeKind kind)
{
    for (const LayoutNode &node : layout.nodes()) {
        if (node.kind == kind)
            return node.rect;
    }
    return std::nullopt;
}

// Names the places of a program by the names given to its blocks ("program" for the top level).
class PlaceNames {
public:
    // Keyed by raw pointer, so the names do not keep the blocks alive; the handles used in lookups
    // can still expire.
    void name(const PlacedBlockPtr &block, const QString &name) { m_names.insert(block.get(), name); }

    QString of(const BlockHandle &block) const
    {
        // An empty handle stands for the top-level list.
        if (sameBlock(block, {}))
            return QStringLiteral("program");
        const PlacedBlockPtr locked = block.lock();
        // An expired handle reads "gone", and a live block that was never named reads "?", so an
        // unexpected place is visible in a failed comparison.
        return locked ? m_names.value(locked.get(), QStringLiteral("?")) : QStringLiteral("gone");
    }

    QString of(const HoleRef &hole) const
    {
        // For example, part 1 of hole 0 of the block named "assign" reads "hole assign 0 part 1".
        QString text = QStringLiteral("hole %1 %2").arg(of(hole.owner)).arg(hole.hole);
        if (hole.part)
            text += QStringLiteral(" part %1").arg(*hole.part);
        return text;
    }

    QString of(const DropTarget &target) const
    {
        // Each alternative of the drop target gets its own wording, and any alternative other than
        // a seam, a hole or an empty body reads "zone".
        return std::visit(
            [this](const auto &place) -> QString {
                using Place = std::decay_t<decltype(place)>;
                if constexpr (std::is_same_v<Place, SeamRef>)
                    return QStringLiteral("seam %1 %2").arg(of(place.list.owner)).arg(place.index);
                else if constexpr (std::is_same_v<Place, HoleRef>)
                    return of(place);
                else if constexpr (std::is_same_v<Place, EmptyBodyRef>)
                    return QStringLiteral("body %1").arg(of(place.container));
                else
                    return QStringLiteral("zone");
            },
            target);
    }

private:
    QHash<const PlacedBlock *, QString> m_names;
};

} // namespace zemarill::testing
