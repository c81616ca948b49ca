#include "ui/widgets/styled_text.h"

#include "engine/base/data_folder.h"
#include "paint/theme.h"

#include <QImage>
#include <QTest>

#include <cmath>

using namespace zemarill;

namespace {

// The text drawn at its width on a clear picture, as tall as it asks to be at that width.
QImage drawn(StyledText &text, int width)
{
    text.resize(width, text.heightForWidth(width));
    QImage image(text.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    text.render(&image, {}, {}, QWidget::DrawChildren);
    return image;
}

// The smallest rectangle that holds every pixel with ink.
QRect inked(const QImage &image)
{
    QRect area;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 0)
                area |= QRect(x, y, 1, 1);
    return area;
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

    // Lines closer than the font's own: the box holds the three lines that the line feeds make at
    // the given height, and the capitals' accents above the first line and the descenders below
    // the last still show whole.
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
        const QImage image = drawn(text, 300);
        if (lineHeight > 0)
            QVERIFY(image.height() >= std::ceil(3 * 14 * lineHeight)
                    && image.height() <= std::ceil(3 * 14 * lineHeight) + 4);
        const QRect ink = inked(image);
        QVERIFY(!ink.isEmpty());
        QVERIFY(ink.top() > 0);
        QVERIFY(ink.bottom() < image.height() - 1);
    }

    void centredLinesSitMidWidth()
    {
        StyledText text(QStringLiteral("hola"), {displayFamily.toString(), 14, 400, Qt::black});
        text.setAlignment(Qt::AlignHCenter);
        const QRect ink = inked(drawn(text, 300));
        QVERIFY(!ink.isEmpty());
        QVERIFY(std::abs(ink.center().x() - 150) <= 2);
    }
};

QTEST_MAIN(TestStyledText)
#include "test_styled_text.moc"
