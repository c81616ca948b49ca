/*
 * Turns a tap on a workspace hole into either a drop-down menu or the value picker, and sends the
 * answer to the BlockEditor. editTappedHole first checks the hole index against the block's values
 * and slot definitions. Both paths then capture the owning block by shared pointer, so a late
 * answer still reaches it.
 */
#include "ui/screens/challenge/holes/hole_editing.h"

#include "editor/block_editor.h"
#include "editor/hole_rules.h"
#include "ui/kit/page_stack.h"
#include "ui/kit/popup_menu.h"
#include "ui/kit/window_root.h"

namespace zemarill {
namespace {

void openDropdown(BlockEditor &editor, WindowRoot &root, const Page &page, const PlacedBlockPtr &owner, int hole,
                  const QStringList &options, const QRect &anchor)
{
    if (options.isEmpty())
        return;
    const auto *held = std::get_if<QString>(&owner->values()[std::size_t(hole)]);
    // An empty drop-down shows its first option, so the tick stands there too.
    const qsizetype at = held ? options.indexOf(*held) : 0;
    // indexOf gives -1 for a held text that is not an option, and the menu then opens with nothing
    // ticked.
    PopupMenu &menu = root.open(std::make_unique<PopupMenu>(options, at < 0 ? std::nullopt : std::optional<int>(int(at)), anchor));
    menu.onAnswer<int>(page, [&editor, owner, hole, options](std::optional<int> chosen) {
        // The chosen index is checked against the captured options before it is used.
        if (chosen && *chosen >= 0 && *chosen < options.size())
            editor.chooseOption(owner, hole, options[*chosen]);
    });
}

} // namespace

void editTappedHole(BlockEditor &editor, const Page &page, const HoleRef &hole, bool dropdown, const QRect &anchor,
                    const FunctionReferenceSeam &reference)
{
    const PlacedBlockPtr owner = hole.owner.lock();
    WindowRoot *root = WindowRoot::of(&page);
    // The hole index must fall within both the block's values and its definition's slots, since
    // both are indexed with it below.
    if (!owner || !root || hole.hole < 0 || hole.hole >= owner->valueCount() ||
        std::size_t(hole.hole) >= owner->def()->slotDefs.size())
        return;
    const QStringList &options = owner->def()->slotDefs[std::size_t(hole.hole)]->options;
    if (dropdown)
        return openDropdown(editor, *root, page, owner, hole.hole, options, anchor);
    const auto *text = std::get_if<QString>(&owner->values()[std::size_t(hole.hole)]);
    const std::optional<QString> current = text ? std::optional<QString>(*text) : std::nullopt;
    // Names already listed as options are left out of the variables section.
    const QStringList variables = offeredVariables(options, knownVariables(editor.document().blocks()));
    pickValue(*root, options, current, variables, page, reference,
              [&editor, owner, n = hole.hole](std::optional<PickedValue> picked) {
                  if (!picked)
                      return;
                  if (const auto *variable = std::get_if<VariablePick>(&*picked))
                      editor.fillSlotWithVariable(owner, n, variable->name);
                  else
                      editor.storePickedText(owner, n, std::get<QString>(*picked));
              });
}

} // namespace zemarill
