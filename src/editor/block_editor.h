#pragma once

#include "editor/drag_payload.h"
#include "editor/edit_sound.h"
#include "editor/workspace_document.h"

#include <QObject>

#include <functional>

namespace zemarill {

// What the editor's edits call after they changed the tree: the sound, the idle timer and the
// tutorial. The screen wires them to the audio service and its guidance.
struct EditorHooks {
    std::function<void(EditSound)> playSound = [](EditSound) {};
    std::function<void()> resetActivity = [] {};
    std::function<void(const QString &event)> tutorialEvent = [](const QString &) {};
};

// The workspace's edits as a learner makes them: each changes the tree first (the document then
// tells the views once), then plays its sound, then calls its hooks. Also the block that a long
// press is dragging, which is drawn dimmed and turns "Limpiar" into the trash.
class BlockEditor : public QObject {
    Q_OBJECT
public:
    BlockEditor(WorkspaceDocument &document, EditorHooks hooks, QObject *parent = nullptr);

    WorkspaceDocument &document() const { return m_document; }
    const PlacedBlockPtr &draggedBlock() const { return m_dragged; }

    // A tap on a palette chip: the block goes at the end of the top level, never into a container.
    void appendAtEnd(const BlockDefPtr &def);
    // A payload dropped on a seam, the empty zone or an empty body: a palette block is inserted,
    // a placed one moved, anything else taken and ignored.
    void onDrop(const ListRef &list, qsizetype index, const DragPayload &payload);
    // A placed block dropped on the trash.
    void removeBlock(const PlacedBlockPtr &block);
    // A long press started dragging a placed block, and the end of that drag.
    void startDrag(const PlacedBlockPtr &block);
    void clearIfMine(const PlacedBlockPtr &block);
    // "Limpiar": empties the program, without sound or hooks.
    void clearAll();

    // A payload dropped on a hole, taken only when the hole's rules accept it.
    void dropOnHole(const PlacedBlockPtr &owner, int hole, const DragPayload &payload);
    void fillSlotWithReporter(const PlacedBlockPtr &owner, int hole, const BlockDefPtr &def);
    void fillSlotWithVariable(const PlacedBlockPtr &owner, int hole, const QString &name);
    void moveNestedInto(const PlacedBlockPtr &owner, int hole, const PlacedBlockPtr &block);
    // A drop-down's choice; the option it already holds changes nothing.
    void chooseOption(const PlacedBlockPtr &owner, int hole, const QString &option);
    // A text chosen or typed in the value picker: the hole's single value, whatever it held.
    void storePickedText(const PlacedBlockPtr &owner, int hole, const QString &text);

signals:
    void draggedBlockChanged();

private:
    void setDragged(PlacedBlockPtr block);
    void setOrAppendPart(const PlacedBlockPtr &owner, int hole, SlotPart part);
    void filled();

    WorkspaceDocument &m_document;
    EditorHooks m_hooks;
    PlacedBlockPtr m_dragged;
};

} // namespace zemarill
