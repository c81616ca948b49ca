/*
 * Checks the pixel-art views' geometry and paint. A tile places its child 30 % of the way down the
 * free height. Blocks and panels size themselves to their child plus the look's padding and put
 * the child at the padding's offset. A trapezoid block's rendered pixels show the dark lip, a
 * clear corner and the noise-textured face.
 */
#include "support/texels.h"
#include "ui/widgets/isometric_level_node.h"
#include "ui/widgets/pixel_panel.h"
#include "ui/widgets/scratch_block.h"

#include <QImage>
#include <QTest>

using namespace zemarill;
using namespace zemarill::testing;

class TestPixelViews : public QObject {
    Q_OBJECT
private slots:
    void tileChildSitsThirtyPercentDown()
    {
        // Child 23.04 square in a 72 tile: left = (72 − 23.04) / 2 = 24.48, top = 0.3 × 48.96 =
        // 14.688. A child the tile's full size sits at (0, 0).
        const QRectF icon = IsometricLevelNode::childRect(72, {23.04, 23.04});
        QVERIFY(qFuzzyCompare(icon.left(), 24.48));
        QVERIFY(qFuzzyCompare(icon.top(), 0.3 * (72 - 23.04)));
        QCOMPARE(IsometricLevelNode::childRect(72, {72, 72}).topLeft(), QPointF(0, 0));
    }

    void viewsTakeTheirChildsSizePlusPadding()
    {
        auto *bar = new QWidget;
        bar->setFixedSize(90, 4);
        // Padding 12, 10, 12, 6 around a 90×4 bar gives 12+90+12 = 114 by 10+4+6 = 20, with the
        // bar at (12, 10).
        ScratchBlock block({blue, blueDark, BlockShapeStyle::trapezoid, QMargins(12, 10, 12, 6), 48, 13}, bar);
        block.adjustSize();
        QCOMPARE(block.size(), QSize(114, 20));
        QCOMPARE(bar->geometry(), QRect(12, 10, 90, 4));
        ScratchBlockLook wider = block.look();
        wider.padding = QMargins(20, 10, 20, 6);
        // Side padding 20 gives 20+90+20 = 130. The height stays 20.
        block.setLook(wider);
        block.adjustSize();
        QCOMPARE(block.size(), QSize(130, 20));

        auto *content = new QWidget;
        content->setFixedSize(50, 30);
        // 8+50+8 = 66 wide and 6+30+10 = 46 tall.
        PixelPanel panel({blue, blueDark, QMargins(8, 6, 8, 10), 20, 7}, content);
        panel.adjustSize();
        QCOMPARE(panel.size(), QSize(66, 46));

        IsometricLevelNode node({blue, blueDark, {}, Qt::white, std::nullopt, std::nullopt, 72});
        QCOMPARE(node.size(), QSize(72, 72));
    }

    void blockViewPaintsItsShape()
    {
        auto *child = new QWidget;
        child->setFixedSize(96, 21);
        ScratchBlock block({blue, blueDark, BlockShapeStyle::trapezoid, QMargins(12, 10, 12, 9)}, child);
        block.adjustSize();
        // 12+96+12 = 120 by 10+21+9 = 40.
        QCOMPARE(block.size(), QSize(120, 40));
        QImage image(block.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        block.render(&image, {}, {}, QWidget::DrawChildren);
        // Near the bottom, mid-width, the block is painted in the dark colour. The bottom-row
        // pixel at x = 22 is left fully transparent.
        QCOMPARE(image.pixel(60, 38), blueDark.rgba());
        QCOMPARE(image.pixel(22, 39), 0u);
        QCOMPARE(image.pixel(2, 12), texel(blue, noiseAt(2 * 13)));
    }
};

QTEST_MAIN(TestPixelViews)
#include "test_pixel_views.moc"
