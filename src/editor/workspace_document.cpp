/*
 * Holds the program as one shared list of placed blocks, edits that list in place and finds blocks
 * in it by identity. Statement blocks sit in lists (the top level or a container's body) and are
 * found by locate. Blocks nested in holes are found by locateNestedValue, which walks hole values
 * and comma groups. Lists are named by ListRef and turned into real lists by list(), which refuses
 * a container no longer in the program. Every edit that changes the tree ends in changedNow, which
 * drops the cached Python text so pythonText renders it again on the next request.
 */
#include "editor/workspace_document.h"

#include "engine/program/code_engine.h"

#include <algorithm>

namespace zemarill {
namespace {

// Depth-first search through the statement lists only, never into hole values. It answers the list
// that directly holds wanted, with ref naming that list: the top level for the first call, then
// ListRef{container} for each body it descends into.
std::optional<ListPosition> locateIn(const BlockList &list, const ListRef &ref, const PlacedBlock *wanted)
{
    for (std::size_t i = 0; i < list.size(); ++i) {
        const PlacedBlockPtr &block = list[i];
        if (block.get() == wanted)
            return ListPosition{ref, i};
        // Only a container's body is searched; a non-container's children list is never visited.
        if (block->def()->isContainer) {
            if (auto found = locateIn(block->children, ListRef{block}, wanted))
                return found;
        }
    }
    return std::nullopt;
}

std::optional<NestedPosition> searchList(const BlockList &list, const PlacedBlock *wanted);

// Walks the owner's holes in order and goes depth-first into each nested block's own holes before
// the next hole. A block held alone gives part none; a block inside a comma group gives its index
// there. Bodies of nested containers are not searched here.
std::optional<NestedPosition> searchValuesOf(const PlacedBlockPtr &owner, const PlacedBlock *wanted)
{
    const std::vector<SlotValue> &values = owner->values();
    for (int hole = 0; hole < int(values.size()); ++hole) {
        if (const auto *nested = std::get_if<PlacedBlockPtr>(&values[std::size_t(hole)])) {
            if (nested->get() == wanted)
                return NestedPosition{owner, hole, std::nullopt};
            if (auto found = searchValuesOf(*nested, wanted))
                return found;
        } else if (const auto *group = std::get_if<SlotGroup>(&values[std::size_t(hole)])) {
            for (std::size_t part = 0; part < group->size(); ++part) {
                const auto *nestedPart = std::get_if<PlacedBlockPtr>(&(*group)[part]);
                // Parts of a group that are not blocks (typed text) cannot be the wanted block and
                // are skipped.
                if (!nestedPart)
                    continue;
                if (nestedPart->get() == wanted)
                    return NestedPosition{owner, hole, part};
                if (auto found = searchValuesOf(*nestedPart, wanted))
                    return found;
            }
        }
    }
    return std::nullopt;
}

// For each statement it searches the block's holes first, then its body if it is a container. The
// answer names the hole whose value is the wanted block, even when that hole belongs to a nested
// block.
std::optional<NestedPosition> searchList(const BlockList &list, const PlacedBlock *wanted)
{
    for (const PlacedBlockPtr &block : list) {
        if (auto found = searchValuesOf(block, wanted))
            return found;
        if (block->def()->isContainer) {
            if (auto found = searchList(block->children, wanted))
                return found;
        }
    }
    return std::nullopt;
}

// Keeps an insertion index inside [0, size]: in a list of 4, index -3 becomes 0 and index 10
// becomes 4, which appends.
std::size_t clampedIndex(qsizetype index, const BlockList &list)
{
    return std::size_t(std::clamp<qsizetype>(index, 0, qsizetype(list.size())));
}

} // namespace

WorkspaceDocument::WorkspaceDocument(QObject *parent) : QObject(parent) {}

const QString &WorkspaceDocument::pythonText() const
{
    // The text is rendered at most once between changes and uses the indent size current at that
    // moment.
    if (!m_text)
        m_text = CodeEngine::renderWorkspace(*m_blocks, m_indentSize);
    return *m_text;
}

void WorkspaceDocument::setIndentSize(int indentSize)
{
    m_indentSize = indentSize;
    // The tree did not change, so no changed() is emitted; only the cached text is dropped so the
    // next request renders with the new indent.
    m_text.reset();
}

void WorkspaceDocument::changedNow()
{
    // The cache is dropped before the signal so any slot that reads pythonText during changed()
    // sees the edited program.
    m_text.reset();
    emit changed();
}

void WorkspaceDocument::notifyChanged()
{
    changedNow();
}

PlacedBlockPtr WorkspaceDocument::appendAtEnd(const BlockDefPtr &def)
{
    // An empty ListRef names the program's own top level, and the current size puts the new block
    // after the last one.
    return insertNew(ListRef{}, qsizetype(m_blocks->size()), def);
}

PlacedBlockPtr WorkspaceDocument::insertNew(const ListRef &ref, qsizetype index, const BlockDefPtr &def)
{
    BlockList *target = list(ref);
    // A list that cannot be resolved, or a null definition, leaves the tree untouched and emits
    // nothing.
    if (!target || !def)
        return nullptr;
    PlacedBlockPtr block = PlacedBlock::create(def);
    target->insert(target->begin() + std::ptrdiff_t(clampedIndex(index, *target)), block);
    changedNow();
    return block;
}

bool WorkspaceDocument::moveBlock(const ListRef &targetRef, qsizetype index, const PlacedBlockPtr &block)
{
    // A container may not move into its own body or any list inside it, since it would then hold
    // itself. A non-container has no body, so it skips this test.
    if (!block || (block->def()->isContainer && isWithinSubtree(block, targetRef)))
        return false;
    const std::optional<ListPosition> from = locate(block);
    BlockList *target = list(targetRef);
    if (!from || !target)
        return false;
    // from came from locate, which only answers lists of this program, so this list resolves.
    BlockList &source = *list(from->list);
    // Keeps the block alive while it is out of every list.
    const PlacedBlockPtr moving = block;
    source.erase(source.begin() + std::ptrdiff_t(from->index));
    // In the same list, the erase shifts later blocks down by one. With A B C D, moving A (index
    // 0) to the seam before D (index 3) leaves B C D, the index becomes 2, and the result is B C A
    // D.
    if (&source == target && qsizetype(from->index) < index)
        --index;
    target->insert(target->begin() + std::ptrdiff_t(clampedIndex(index, *target)), moving);
    changedNow();
    return true;
}

bool WorkspaceDocument::removeBlock(const PlacedBlockPtr &block)
{
    if (!block)
        return false;
    // A statement is looked for in the lists first. Only a block found in no list is searched for
    // in holes, and that removal emits its change through clearNestedValue.
    if (const std::optional<ListPosition> at = locate(block)) {
        BlockList &from = *list(at->list);
        from.erase(from.begin() + std::ptrdiff_t(at->index));
        changedNow();
        return true;
    }
    if (const std::optional<NestedPosition> at = locateNestedValue(block))
        return clearNestedValue(at->owner, at->hole, at->part);
    return false;
}

bool WorkspaceDocument::clearNestedValue(const PlacedBlockPtr &owner, int hole, std::optional<std::size_t> part)
{
    if (!takeNested(owner, hole, part))
        return false;
    changedNow();
    return true;
}

// Empties a hole or drops one part of its group without emitting. clearNestedValue and
// moveIntoHole emit afterwards, so a move costs one changed().
bool WorkspaceDocument::takeNested(const PlacedBlockPtr &owner, int hole, std::optional<std::size_t> part)
{
    if (!owner || hole < 0 || hole >= owner->valueCount())
        return false;
    if (!part) {
        owner->setValue(hole, std::monostate());
        return true;
    }
    const auto *group = std::get_if<SlotGroup>(&owner->values()[std::size_t(hole)]);
    if (!group || *part >= group->size())
        return false;
    SlotGroup rest = *group;
    rest.erase(rest.begin() + std::ptrdiff_t(*part));
    // The group shrinks and collapses. No part left makes the hole empty. One part left becomes
    // the hole's plain value, so [a, b] without a holds just b. std::visit turns that part back
    // into a SlotValue of the same kind.
    if (rest.empty())
        owner->setValue(hole, std::monostate());
    else if (rest.size() == 1)
        owner->setValue(hole, std::visit([](const auto &only) -> SlotValue { return only; }, rest.front()));
    else
        owner->setValue(hole, std::move(rest));
    return true;
}

bool WorkspaceDocument::setHoleValue(const PlacedBlockPtr &owner, int hole, SlotValue value)
{
    if (!owner || hole < 0 || hole >= owner->valueCount())
        return false;
    owner->setValue(hole, std::move(value));
    changedNow();
    return true;
}

bool WorkspaceDocument::moveIntoHole(const PlacedBlockPtr &owner, int hole, const PlacedBlockPtr &block)
{
    // Every check runs before the block is taken from its place, so a refused move leaves the tree
    // as it was.
    if (!owner || !block || hole < 0 || hole >= owner->valueCount())
        return false;
    // Keeps the block alive while it is out of every place.
    const PlacedBlockPtr moving = block;
    // The block leaves its statement list if it is in one; otherwise it leaves the hole that holds
    // it.
    if (const std::optional<ListPosition> at = locate(block)) {
        BlockList &from = *list(at->list);
        from.erase(from.begin() + std::ptrdiff_t(at->index));
    } else if (const std::optional<NestedPosition> nested = locateNestedValue(block)) {
        takeNested(nested->owner, nested->hole, nested->part);
    } else {
        return false;
    }
    // Whatever the target hole held before is replaced by the block alone.
    owner->setValue(hole, moving);
    changedNow();
    return true;
}

void WorkspaceDocument::clear()
{
    // Empties the shared list in place, so anyone holding liveBlocks() sees the same, now empty,
    // list.
    m_blocks->clear();
    changedNow();
}

void WorkspaceDocument::replaceAll(BlockList blocks)
{
    *m_blocks = std::move(blocks);
    changedNow();
}

std::optional<ListPosition> WorkspaceDocument::locate(const PlacedBlockPtr &block) const
{
    return block ? locateIn(*m_blocks, ListRef{}, block.get()) : std::nullopt;
}

std::optional<NestedPosition> WorkspaceDocument::locateNestedValue(const PlacedBlockPtr &block) const
{
    return block ? searchList(*m_blocks, block.get()) : std::nullopt;
}

bool WorkspaceDocument::isWithinSubtree(const PlacedBlockPtr &container, const ListRef &list)
{
    // A list with no live owner is the top level or a lost body; neither is inside the container.
    const PlacedBlockPtr owner = list.owner.lock();
    if (!owner || !container)
        return false;
    if (owner == container)
        return true;
    // The list's owner lies inside the container's body, at any depth.
    const auto contains = [&](const auto &self, const BlockList &body) -> bool {
        return std::any_of(body.begin(), body.end(), [&](const PlacedBlockPtr &child) {
            return child == owner || (child->def()->isContainer && self(self, child->children));
        });
    };
    return contains(contains, container->children);
}

BlockList *WorkspaceDocument::list(const ListRef &ref)
{
    // Only a handle that never named a block compares equal to the default one. That handle is the
    // top level, whereas an expired handle falls through and gets null below.
    if (sameBlock(ref.owner, BlockHandle()))
        return m_blocks.get();
    // A body whose container left the program (or is gone) takes nothing.
    const PlacedBlockPtr owner = ref.owner.lock();
    // locate confirms that the container is still placed somewhere in this program's lists, not
    // merely still alive.
    if (!owner || !owner->def()->isContainer || !locate(owner))
        return nullptr;
    return &owner->children;
}

} // namespace zemarill
