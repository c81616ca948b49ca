/*
 * Passes each workspace edit to the document and reacts only when the document reports that the
 * edit took place: it plays a sound and resets the activity hook, and a newly placed block also
 * sends the tutorial its "placed" event. It also tracks the one placed block being dragged. That
 * block is set when a drag starts and cleared by a successful move or removal, or by clearIfMine
 * when the drag that ended was that block's. draggedBlockChanged is emitted only when the block
 * really changes.
 */
#include "ui/canvases/blocks/block_editor.h"

#include "engine/base/overloaded.h"

namespace zemarill {

BlockEditor::BlockEditor(WorkspaceDocument &document, EditorHooks hooks, QObject *parent)
    : QObject(parent), m_document(document), m_hooks(std::move(hooks))
{
}

void BlockEditor::appendAtEnd(const BlockDefPtr &def)
{
    if (!m_document.appendAtEnd(def))
        return;
    m_hooks.playSfx(Sfx::unir);
    m_hooks.resetActivity();
    m_hooks.tutorialEvent(QStringLiteral("placed"));
}

// A new block from the palette and an already placed block take different document calls, and only
// the new one counts as "placed" for the tutorial. Any other payload kind falls to the catch-all
// and does nothing.
void BlockEditor::onDrop(const ListRef &list, qsizetype index, const DragPayload &payload)
{
    std::visit(Overloaded{
                   [&](const BlockDefPtr &def) {
                       if (!m_document.insertNew(list, index, def))
                           return;
                       m_hooks.playSfx(Sfx::unir);
                       m_hooks.resetActivity();
                       m_hooks.tutorialEvent(QStringLiteral("placed"));
                   },
                   [&](const PlacedBlockPtr &block) {
                       // A nested reporter dropped on a seam is not in a list: it stays where it is.
                       if (!m_document.moveBlock(list, index, block))
                           return;
                       setDragged(nullptr);
                       m_hooks.playSfx(Sfx::unir);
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
    setDragged(nullptr);
    m_hooks.playSfx(Sfx::eliminar);
    m_hooks.resetActivity();
}

void BlockEditor::startDrag(const PlacedBlockPtr &block)
{
    setDragged(block);
    m_hooks.playSfx(Sfx::despegar);
    m_hooks.resetActivity();
}

// Only the block this editor marked as dragged is cleared, so a drag that ended elsewhere leaves a
// different dragged block alone.
void BlockEditor::clearIfMine(const PlacedBlockPtr &block)
{
    if (m_dragged && m_dragged == block)
        setDragged(nullptr);
}

void BlockEditor::clearAll()
{
    m_document.clear();
}

void BlockEditor::setDragged(PlacedBlockPtr block)
{
    // Setting the block it already holds emits nothing, so listeners redraw only on a real change.
    if (block == m_dragged)
        return;
    m_dragged = std::move(block);
    emit draggedBlockChanged();
}

} // namespace zemarill
