/*
 * Deep-copies a placed-block tree. copyBlockTree copies each block in order, copyBlock rebuilds a
 * block's values and children, and copyValue and copyPart recurse into nested blocks. The copy
 * therefore shares no PlacedBlock with the source, only its definitions, and the recursion goes as
 * deep as the nesting.
 */
#include "engine/program/block_copy.h"

#include "engine/base/overloaded.h"

namespace zemarill {
namespace {

SlotPart copyPart(const SlotPart &part)
{
    // Only a nested block needs a new object; any other part is returned as the variant it is.
    if (const auto *nested = std::get_if<PlacedBlockPtr>(&part))
        return copyBlock(**nested);
    return part;
}

SlotValue copyValue(const SlotValue &value)
{
    return std::visit(Overloaded{
                          [](std::monostate) -> SlotValue { return std::monostate(); },
                          [](const QString &text) -> SlotValue { return text; },
                          [](const PlacedBlockPtr &block) -> SlotValue { return copyBlock(*block); },
                          [](const SlotGroup &group) -> SlotValue {
                              SlotGroup copied;
                              copied.reserve(group.size());
                              for (const SlotPart &part : group)
                                  copied.push_back(copyPart(part));
                              return copied;
                          },
                      },
                      value);
}

} // namespace

PlacedBlockPtr copyBlock(const PlacedBlock &block)
{
    // Values are set by index through setValue on a block made from the same shared definition, so
    // the hole count matches the source.
    PlacedBlockPtr copy = PlacedBlock::create(block.def());
    for (int i = 0; i < block.valueCount(); ++i)
        copy->setValue(i, copyValue(block.values()[std::size_t(i)]));
    copy->children = copyBlockTree(block.children);
    return copy;
}

BlockList copyBlockTree(const BlockList &blocks)
{
    BlockList copied;
    copied.reserve(blocks.size());
    for (const PlacedBlockPtr &block : blocks)
        copied.push_back(copyBlock(*block));
    return copied;
}

} // namespace zemarill
