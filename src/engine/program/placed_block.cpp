/*
 * Holds one placed block's slot values and derives from them the text and the completeness that
 * the rest of the engine reads. The constructor fixes the value count to the definition's slot
 * count, and setValue only replaces an entry. renderedValue turns one hole into text. A nested
 * reporter block renders as its definition's template filled with its own rendered values through
 * CodeEngine::renderTemplate, so rendering recurses down the tree. isComplete walks the same tree;
 * children are neither rendered nor checked here.
 */
#include "engine/program/placed_block.h"

#include "engine/program/code_engine.h"
#include "engine/base/overloaded.h"

#include <algorithm>

namespace zemarill {
namespace {

SlotValue initialValue(const SlotDef &slot)
{
    // A drop-down that has no options falls through to empty, the same as a free-text slot.
    if (slot.dropdown && !slot.options.isEmpty())
        return slot.options.first();
    return std::monostate();
}

} // namespace

PlacedBlock::PlacedBlock(BlockDefPtr def) : m_def(std::move(def))
{
    m_values.reserve(m_def->slotDefs.size());
    // One value per slot, in slot order, so hole i always matches slotDefs[i].
    for (const SlotDefPtr &slot : m_def->slotDefs)
        m_values.push_back(initialValue(*slot));
}

PlacedBlockPtr PlacedBlock::create(BlockDefPtr def)
{
    return std::make_shared<PlacedBlock>(std::move(def));
}

void PlacedBlock::setValue(int index, SlotValue value)
{
    // at() throws std::out_of_range for any index outside the slots, a negative one included,
    // since it becomes a huge size_t.
    m_values.at(std::size_t(index)) = std::move(value);
}

RenderedText PlacedBlock::renderPart(const SlotPart &part)
{
    // An empty hole renders as none, text renders as itself, and a nested block renders as its own
    // template filled with its own values.
    return std::visit(Overloaded{
                          [](std::monostate) -> RenderedText { return std::nullopt; },
                          [](const QString &text) -> RenderedText { return text; },
                          [](const PlacedBlockPtr &block) -> RenderedText {
                              return CodeEngine::renderTemplate(block->def()->templateText,
                                                                block->renderedValues());
                          },
                      },
                      part);
}

RenderedText PlacedBlock::renderedValue(int index) const
{
    // An index out of range gives none here, whereas setValue throws for it.
    if (index < 0 || index >= valueCount())
        return std::nullopt;
    return std::visit(Overloaded{
                          [](std::monostate) -> RenderedText { return std::nullopt; },
                          [](const QString &text) -> RenderedText { return text; },
                          [](const PlacedBlockPtr &block) { return renderPart(block); },
                          [](const SlotGroup &group) -> RenderedText {
                              QString joined;
                              // For example, the parts "1", a block rendering "x", and "3" join as
                              // "1, x, 3". If any part renders as none or as empty text, the whole
                              // group gives none.
                              for (std::size_t i = 0; i < group.size(); ++i) {
                                  const RenderedText part = renderPart(group[i]);
                                  if (!part || part->isEmpty())
                                      return std::nullopt;
                                  if (i > 0)
                                      joined += QStringLiteral(", ");
                                  joined += *part;
                              }
                              return joined;
                          },
                      },
                      m_values[std::size_t(index)]);
}

std::vector<RenderedText> PlacedBlock::renderedValues() const
{
    std::vector<RenderedText> rendered;
    rendered.reserve(m_values.size());
    // One entry per hole, in hole order, which is the list renderPart hands to
    // CodeEngine::renderTemplate.
    for (int i = 0; i < valueCount(); ++i)
        rendered.push_back(renderedValue(i));
    return rendered;
}

bool PlacedBlock::partComplete(const SlotPart &part)
{
    // A part that renders empty makes its whole group render as "___", so it cannot count as
    // filled: a run would otherwise be allowed and fail on text the learner never sees.
    return std::visit(Overloaded{
                          [](std::monostate) { return false; },
                          [](const QString &text) { return !text.isEmpty(); },
                          [](const PlacedBlockPtr &block) {
                              // A nested block counts only when all its own holes are filled and
                              // its rendered text is not empty.
                              return block->isComplete() && !renderPart(block)->isEmpty();
                          },
                      },
                      part);
}

bool PlacedBlock::isComplete() const
{
    // An empty hole fails. Any text, even empty text, counts as filled at the top level, unlike
    // inside a group. A group needs at least one part with every part complete. A block with no
    // slots is complete.
    return std::all_of(m_values.begin(), m_values.end(), [](const SlotValue &value) {
        return std::visit(Overloaded{
                              [](std::monostate) { return false; },
                              [](const QString &) { return true; },
                              [](const PlacedBlockPtr &block) { return block->isComplete(); },
                              [](const SlotGroup &group) {
                                  return !group.empty() && std::all_of(group.begin(), group.end(), partComplete);
                              },
                          },
                          value);
    });
}

} // namespace zemarill
