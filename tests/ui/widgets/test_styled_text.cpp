#include "ui/widgets/styled_text.h"

#include "engine/base/data_folder.h"
#include "paint/theme.h"

#include <QImage>
#include <QTest>

#include <cmath>

using namespace zemarill;

namespace {

// The rows of the picture that hold any ink.
std::pair<int, int> inkedRows(const QImage &image)
{
    int first = -1;
    int last = -1;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 0) {
                first = first < 0 ? y : first;
                last = y;
                break;
            }
    return {first, last};
}

} // namespace

class TestStyledText : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        const DataFolderOverride fonts(QStringLiteral(BUILD_DATA_FOLDER));
        loadApplicationFonts();
    }

    // Lines closer than the font's own: the box holds the lines at the given height, and the
    // capitals' accents above the first line and the descenders below the last still show whole.
    void aLineHeightOfItsOwnCutsNoInk_data()
    {
        QTest::addColumn<double>("lineHeight");
        QTest::addColumn<int>("weight");
        QTest::newRow("1.3, semi-bold") << 1.3 << 600;
        QTest::newRow("1.0, bold") << 1.0 << 700;
        QTest::newRow("the font's own") << 0.0 << 400;
    }

    void aLineHeightOfItsOwnCutsNoInk()
    {
        QFETCH(double, lineHeight);
        QFETCH(int, weight);
        StyledText text(QStringLiteral("ÁÉÍ Ñandú\nÓscar\njuega y gana"), {displayFamily.toString(), 14, weight, Qt::black});
        text.setLineHeight(lineHeight);
        const int height = text.heightForWidth(300);
        if (lineHeight > 0)
            QVERIFY(height >= std::ceil(3 * 14 * lineHeight) && height <= std::ceil(3 * 14 * lineHeight) + 4);
        text.resize(300, height);
        QImage image(text.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        text.render(&image, {}, {}, QWidget::DrawChildren);
        const auto [first, last] = inkedRows(image);
        QVERIFY(first > 0);
        QVERIFY(last >= 0 && last < image.height() - 1);
    }

    void centredLinesSitMidWidth()
    {
        StyledText text(QStringLiteral("hola"), {displayFamily.toString(), 14, 400, Qt::black});
        text.setAlignment(Qt::AlignHCenter);
        text.resize(300, text.heightForWidth(300));
        QImage image(text.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        text.render(&image, {}, {}, QWidget::DrawChildren);
        int left = image.width();
        int right = -1;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qAlpha(image.pixel(x, y)) > 0) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        QVERIFY(right > left);
        QVERIFY(std::abs((left + right) / 2 - 150) <= 2);
    }
};

QTEST_MAIN(TestStyledText)
#include "test_styled_text.moc"
