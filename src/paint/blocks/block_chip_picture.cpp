/*
 * Puts one fresh block of a definition into a one-block program, lays it out alone, and records
 * the size of the node that paints as its chip, so that size() matches what paint() draws.
 */
#include "paint/blocks/block_chip_picture.h"

#include "paint/blocks/block_painter.h"

namespace zemarill {

BlockChipPicture::BlockChipPicture(BlockDefPtr def, double maxWidth)
    : m_program{PlacedBlock::create(std::move(def))}, m_layout(std::make_unique<BlockLayout>())
{
    m_layout->rebuild(m_program, maxWidth, BlockCanvasState{});
    // A container's chip is its header, as the grabbed picture shows it.
    if (std::optional<int> node = m_layout->nodeOfBlock(*m_program.front())) {
        if (m_layout->nodes()[std::size_t(*node)].kind == NodeKind::container)
            ++*node;
        m_size = m_layout->nodes()[std::size_t(*node)].rect.size();
    }
}

void BlockChipPicture::paint(QPainter &painter) const
{
    paintGrabbedChip(painter, *m_layout, *m_program.front(), ChipUse::shown);
}

} // namespace zemarill
