/*
 * Builds free mode's palette by walking every challenge palette of the pack in order, then four
 * built-in block tables, and keeps a block only the first time its palette key appears.
 */
#include "ui/screens/home/free_palette.h"

#include "engine/program/block_tables.h"

#include <QSet>

namespace zemarill {

std::vector<BlockDefPtr> allBlocks(const ContentPack &pack)
{
    std::vector<BlockDefPtr> blocks;
    QSet<QString> keys;
    const auto add = [&](const BlockDefPtr &block) {
        const QString key = block->paletteKey();
        // Blocks are told apart by palette key, not by pointer, so the same block from several
        // challenges appears once.
        if (!keys.contains(key)) {
            keys.insert(key);
            blocks.push_back(block);
        }
    };
    for (const WorldPtr &world : pack.worlds) {
        for (const ChallengePtr &challenge : world->challenges) {
            for (const BlockDefPtr &block : challenge->palette)
                add(block);
        }
    }
    for (const BlockTable *table : {&listLiteralBlocks(), &dataBlocks(), &soundBlocks(), &turtleMethodBlocks()}) {
        for (const BlockDefPtr &block : *table)
            add(block);
    }
    return blocks;
}

} // namespace zemarill
