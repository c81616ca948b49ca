/*
 * Turns a learner's gestures into edits of the shared WorkspaceDocument, and follows each edit
 * with a sound, an idle-timer reset and usually a tutorial event through EditorHooks. Most edits
 * ask the document first and return silently when it refuses, so nothing plays for a change that
 * did not happen. Drops on a hole must first pass holeAccepts. A hole's new value is built by
 * withPartStored, using the hole's capacity from commaGroupCapacity. The editor also keeps the
 * block being dragged; setDragged emits draggedBlockChanged only when that pointer really changes.
 */
#include "editor/block_editor.h"

#include "editor/hole_rules.h"
#include "engine/base/overloaded.h"
#include "engine/program/variable_reference.h"

namespace zemarill {

BlockEditor::BlockEditor(WorkspaceDocument &document, EditorHooks hooks, QObject *parent)
    : QObject(parent), m_document(document), m_hooks(std::move(hooks))
{
}

void BlockEditor::appendAtEnd(const BlockDefPtr &def)
{
    // A false return means the document refused the block, and then no sound or hook runs.
    if (!m_document.appendAtEnd(def))
        return;
    m_hooks.playSound(EditSound::unir);
    m_hooks.resetActivity();
    m_hooks.tutorialEvent(QStringLiteral("placed"));
}

void BlockEditor::onDrop(const ListRef &list, qsizetype index, const DragPayload &payload)
{
    // Dispatch on the payload's alternative: a reporter chip or a variable name dropped on a list
    // falls to the generic no-op.
    std::visit(Overloaded{
                   [&](const BlockDefPtr &def) {
                       if (!m_document.insertNew(list, index, def))
                           return;
                       m_hooks.playSound(EditSound::unir);
                       m_hooks.resetActivity();
                       m_hooks.tutorialEvent(QStringLiteral("placed"));
                   },
                   [&](const PlacedBlockPtr &block) {
                       // A nested reporter dropped on a seam is not in a list: it stays where it is.
                       if (!m_document.moveBlock(list, index, block))
                           return;
                       // The moved block has landed, so its drag is over. A move sends no tutorial
                       // event, unlike an insert.
                       setDragged(nullptr);
                       m_hooks.playSound(EditSound::unir);
                       m_hooks.resetActivity();
                   },
                   [](const auto &) {},
               },
               payload);
}

void BlockEditor::removeBlock(const PlacedBlockPtr &block)
{
    if (!m_document.removeBlock(block))
        return;
    // A block that has been removed cannot stay the dragged one, so the drag is cleared.
    setDragged(nullptr);
    m_hooks.playSound(EditSound::eliminar);
    m_hooks.resetActivity();
}

void BlockEditor::startDrag(const PlacedBlockPtr &block)
{
    // The drag is set before the sound, so views dim the block as soon as the signal fires.
    setDragged(block);
    m_hooks.playSound(EditSound::despegar);
    m_hooks.resetActivity();
}

void BlockEditor::clearIfMine(const PlacedBlockPtr &block)
{
    // A drag end for a block other than the current one leaves the current drag in place.
    if (m_dragged && m_dragged == block)
        setDragged(nullptr);
}

void BlockEditor::clearAll()
{
    // Only the document is emptied; the dragged block is left as it is.
    m_document.clear();
}

void BlockEditor::dropOnHole(const PlacedBlockPtr &owner, int hole, const DragPayload &payload)
{
    // holeAccepts checks the range, drop-downs, fullness, identifier holes and cycles, so the
    // visit below only sees drops that were accepted.
    if (!owner || !holeAccepts(*owner, hole, payload))
        return;
    // A palette statement never gets past holeAccepts, which returns false for BlockDefPtr; its
    // empty branch only keeps the visit exhaustive.
    std::visit(Overloaded{
                   [&](const VariableName &variable) { fillSlotWithVariable(owner, hole, variable.name); },
                   [&](const ReporterDrag &drag) { fillSlotWithReporter(owner, hole, drag.def); },
                   [&](const PlacedBlockPtr &block) { moveNestedInto(owner, hole, block); },
                   [](const BlockDefPtr &) {},
               },
               payload);
}

void BlockEditor::fillSlotWithReporter(const PlacedBlockPtr &owner, int hole, const BlockDefPtr &def)
{
    // Each drop builds a fresh block from the definition. filled() runs even when a full group
    // stored nothing.
    setOrAppendPart(owner, hole, PlacedBlock::create(def));
    filled();
}

void BlockEditor::fillSlotWithVariable(const PlacedBlockPtr &owner, int hole, const QString &name)
{
    // The variable is stored as a reference block built by variableReferenceDef, not as plain
    // text.
    setOrAppendPart(owner, hole, PlacedBlock::create(variableReferenceDef(name)));
    filled();
}

void BlockEditor::moveNestedInto(const PlacedBlockPtr &owner, int hole, const PlacedBlockPtr &block)
{
    // When the document refuses the move, nothing plays and the drag stays set.
    if (!m_document.moveIntoHole(owner, hole, block))
        return;
    setDragged(nullptr);
    filled();
}

void BlockEditor::chooseOption(const PlacedBlockPtr &owner, int hole, const QString &option)
{
    // The same range guard as setOrAppendPart, which keeps the index into values() in bounds.
    if (!owner || hole < 0 || hole >= owner->valueCount())
        return;
    // An empty drop-down shows its first option without holding it: choosing that one stores it.
    const auto *held = std::get_if<QString>(&owner->values()[std::size_t(hole)]);
    // Example: a hole holding "a" and a choice of "a" stops here; a hole holding no text makes
    // get_if return null, so the choice is stored.
    if (held && *held == option)
        return;
    m_document.setHoleValue(owner, hole, option);
    filled();
}

void BlockEditor::storePickedText(const PlacedBlockPtr &owner, int hole, const QString &text)
{
    // Unlike filled(), this plays no sound and leaves the idle timer alone; the tutorial event is
    // sent only when the document reports a change.
    if (m_document.setHoleValue(owner, hole, text))
        m_hooks.tutorialEvent(QStringLiteral("filled"));
}

void BlockEditor::setOrAppendPart(const PlacedBlockPtr &owner, int hole, SlotPart part)
{
    if (!owner || hole < 0 || hole >= owner->valueCount())
        return;
    const SlotValue &held = owner->values()[std::size_t(hole)];
    // withPartStored decides between replacing the value and joining it into a group; holes
    // outside the capacity table get nullopt and are replaced.
    SlotValue stored = withPartStored(held, std::move(part), commaGroupCapacity(owner->def()->templateText, hole));
    // A full group comes back unchanged and is not stored, so the views are not told about an edit
    // that did not happen.
    if (stored != held)
        m_document.setHoleValue(owner, hole, std::move(stored));
}

// A full comma group takes no more parts, yet the join still sounds: the learner's gesture landed.
void BlockEditor::filled()
{
    m_hooks.playSound(EditSound::unir);
    m_hooks.resetActivity();
    m_hooks.tutorialEvent(QStringLiteral("filled"));
}

void BlockEditor::setDragged(PlacedBlockPtr block)
{
    // Setting the same pointer again emits nothing.
    if (block == m_dragged)
        return;
    m_dragged = std::move(block);
    emit draggedBlockChanged();
}

} // namespace zemarill
