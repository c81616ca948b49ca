#pragma once

#include "engine/program/block_def.h"
#include "engine/program/placed_block.h"
#include "paint/blocks/block_layout.h"

#include <QSizeF>

#include <memory>

class QPainter;

namespace zemarill {

// A fresh block of one definition, laid out alone and drawn as its palette chip (a container's
// header only): what the palette, the guide's answer and the tutorial's ghost show. A chip wider
// than its room wraps its text.
class BlockChipPicture {
public:
    static constexpr double unlimited = 100000;

    explicit BlockChipPicture(BlockDefPtr def, double maxWidth = unlimited);

    QSizeF size() const { return m_size; }
    // With its top-left corner at the painter's origin.
    void paint(QPainter &painter) const;

private:
    BlockList m_program;
    std::unique_ptr<BlockLayout> m_layout;
    QSizeF m_size;
};

} // namespace zemarill
