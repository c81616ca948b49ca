#pragma once

#include "engine/program/block_def.h"
#include "engine/program/placed_block.h"

#include <QRegularExpression>
#include <QStringList>

#include <memory>

namespace zemarill::testing {

// Builds a block program from lines "template | hole 0 | hole 1 ...": a line indented two
// spaces deeper than a container (a template ending in ':') is one of its children.
inline std::shared_ptr<BlockList> program(const QStringList &lines)
{
    auto root = std::make_shared<BlockList>();
    std::vector<std::pair<int, BlockList *>> open{{-1, root.get()}};
    static const QRegularExpression holeMark(QStringLiteral("\\{\\d+\\}"));
    for (const QString &line : lines) {
        int indent = 0;
        while (indent < line.size() && line[indent] == u' ')
            ++indent;
        const QStringList parts = line.trimmed().split(QStringLiteral(" | "));
        auto def = std::make_shared<BlockDef>();
        def->templateText = parts.front();
        def->isContainer = def->templateText.endsWith(u':');
        const int holes = int(def->templateText.count(holeMark));
        for (int i = 0; i < holes; ++i)
            def->slotDefs.push_back(std::make_shared<SlotDef>());
        auto block = PlacedBlock::create(def);
        for (int i = 1; i < parts.size() && i <= holes; ++i)
            block->setValue(i - 1, parts[i]);
        while (open.back().first >= indent)
            open.pop_back();
        open.back().second->push_back(block);
        if (def->isContainer)
            open.emplace_back(indent, &block->children);
    }
    return root;
}

} // namespace zemarill::testing
