/*
 * Checks that copyBlockTree makes a block tree independent of the original. Every PlacedBlock in
 * the copy, including loop children and blocks nested inside a slot group, is a new object, while
 * BlockDefs stay shared. The test then edits the original, edits the nested block and clears the
 * original list, and shows that the copy still renders the old values.
 */
#include "engine/program/block_copy.h"
#include "support/program_from_lines.h"

#include <QTest>

using namespace zemarill;

class TestBlockCopy : public QObject {
    Q_OBJECT

private slots:
    // A sweep runs the copy while the learner edits the workspace: no edit may reach it.
    void theCopySharesNoBlockWithTheOriginal()
    {
        // A for-loop with one print child, followed by an assignment; its slot 1 is replaced below
        // with a group of "1" and a nested abs block.
        const std::shared_ptr<BlockList> original =
            testing::program({"for {0} in range({1}): | i | 3", "  print({0}) | i", "{0} = {1} | v | 2"});
        auto nestedDef = std::make_shared<BlockDef>();
        nestedDef->templateText = u"abs({0})"_qs;
        nestedDef->slotDefs.push_back(std::make_shared<SlotDef>());
        PlacedBlockPtr nested = PlacedBlock::create(nestedDef);
        nested->setValue(0, u"-1"_qs);
        (*original)[1]->setValue(1, SlotGroup{u"1"_qs, nested});

        // The copy has new top-level blocks that still point to the same BlockDef.
        const BlockList copy = copyBlockTree(*original);
        QCOMPARE(copy.size(), original->size());
        QVERIFY(copy[0] != (*original)[0]);
        QCOMPARE(copy[0]->def(), (*original)[0]->def());
        QCOMPARE(copy[0]->children.size(), std::size_t(1));
        QVERIFY(copy[0]->children[0] != (*original)[0]->children[0]);
        const auto &group = std::get<SlotGroup>(copy[1]->values()[1]);
        // The block nested inside the slot group is copied too, not shared.
        QVERIFY(std::get<PlacedBlockPtr>(group[1]) != nested);

        (*original)[0]->children.clear();
        (*original)[0]->setValue(1, u"99"_qs);
        // Changing the nested block's value must not show in the copy's group.
        nested->setValue(0, u"-5"_qs);
        original->clear();
        QCOMPARE(copy[0]->renderedValue(1), RenderedText(u"3"_qs));
        QCOMPARE(copy[0]->children[0]->renderedValue(0), RenderedText(u"i"_qs));
        // The copy keeps the group that was copied: "1" and the nested block rendered as abs(-1),
        // joined with ", ".
        QCOMPARE(copy[1]->renderedValue(1), RenderedText(u"1, abs(-1)"_qs));
    }
};

QTEST_MAIN(TestBlockCopy)
#include "test_block_copy.moc"
