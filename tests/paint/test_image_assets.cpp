/*
 * Checks the picture files named in images against the files under SOURCE_ROOT. Each listed
 * picture must load, be square (the splash title has its own fixed size instead), carry alpha, and
 * have a transparent top-left pixel. No name may be listed twice, and every file in assets/images
 * must be named. masterChestPicture maps a variant and an opened state to a file name, or to an
 * empty one. The application icon files must hold the expected sizes.
 */
#include "paint/image_assets.h"

#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QSet>
#include <QTest>

using namespace zemarill;

namespace {

QString pathOf(QStringView name)
{
    // Names are paths relative to SOURCE_ROOT, which the build must define as a string for this to
    // compile.
    return QDir(QStringLiteral(SOURCE_ROOT)).filePath(name.toString());
}

} // namespace

class TestImageAssets : public QObject {
    Q_OBJECT
private slots:
    void everyPictureLoads_data()
    {
        QTest::addColumn<QString>("name");
        // Each picture becomes a data row named after itself, so a failure names the file.
        for (const QStringView name : images::allPictures)
            QTest::newRow(qPrintable(name.toString())) << name.toString();
    }

    void everyPictureLoads()
    {
        QFETCH(QString, name);
        const QImage image(pathOf(name));
        QVERIFY2(!image.isNull(), "missing or unreadable");
        if (name == images::splashTitle)
            QCOMPARE(image.size(), QSize(images::splashTitleWidth, images::splashTitleHeight));
        else
            QCOMPARE(image.width(), image.height());
        // Drawn over cards, chips and the canvas: the background must show around the picture.
        QVERIFY(image.hasAlphaChannel());
        // A transparent top-left corner is what the test takes as the background showing around
        // the picture.
        QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
    }

    // A name given twice would leave one of the pictures without a file of its own.
    void namesAreUniqueAndEveryFileIsNamed()
    {
        QSet<QString> names;
        for (const QStringView name : images::allPictures)
            names.insert(name.toString());
        // A set keeps one copy of each name, so a count below the list's size means some name
        // appears twice.
        QCOMPARE(names.size(), qsizetype(images::allPictures.size()));
        // The two icon names are added only after the count, because they are not part of
        // allPictures yet may appear among the folder's files.
        names << images::appIcon.toString() << images::appIconWindows.toString();

        const QDir folder(pathOf(u"assets/images"));
        // Folder entries are bare file names, so the folder prefix is put back before the lookup.
        // Only files are listed, not subfolders.
        for (const QString &file : folder.entryList(QDir::Files))
            QVERIFY2(names.contains(QStringLiteral("assets/images/") + file), qPrintable(file));
    }

    void masterChestPictureFollowsVariant_data()
    {
        QTest::addColumn<QString>("variant");
        QTest::addColumn<bool>("opened");
        QTest::addColumn<QString>("picture");
        QTest::newRow("a closed") << "a" << false << "assets/images/cofre_cerrado_maestro_a.png";
        QTest::newRow("b opened") << "b" << true << "assets/images/cofre_abierto_maestro_b.png";
        QTest::newRow("c closed") << "c" << false << "assets/images/cofre_cerrado_maestro_c.png";
        QTest::newRow("c opened") << "c" << true << "assets/images/cofre_abierto_maestro_c.png";
        // Only lower-case a, b and c are variants; anything else, including an empty string, gives
        // an empty name.
        QTest::newRow("upper case is no variant") << "A" << false << "";
        QTest::newRow("d is no variant") << "d" << true << "";
        QTest::newRow("empty") << "" << false << "";
    }

    void masterChestPictureFollowsVariant()
    {
        QFETCH(QString, variant);
        QFETCH(bool, opened);
        QFETCH(QString, picture);
        QCOMPARE(images::masterChestPicture(variant, opened).toString(), picture);
    }

    void appIconFilesHoldEverySize()
    {
        const QImage window(pathOf(images::appIcon));
        QVERIFY(!window.isNull());
        QCOMPARE(window.width(), window.height());
        QVERIFY(window.width() >= 256);

        // The Windows icon holds several images. Each one is reached with jumpToImage, read, and
        // must be square.
        QImageReader reader(pathOf(images::appIconWindows));
        QVERIFY2(reader.canRead(), qPrintable(reader.errorString()));
        QSet<int> sides;
        for (int i = 0; i < reader.imageCount(); ++i) {
            QVERIFY(reader.jumpToImage(i));
            const QImage entry = reader.read();
            QVERIFY2(!entry.isNull(), qPrintable(reader.errorString()));
            QCOMPARE(entry.width(), entry.height());
            sides.insert(entry.width());
        }
        // Each of these side lengths must be present among the entries; extra sizes are allowed.
        for (const int side : {16, 32, 48, 256})
            QVERIFY2(sides.contains(side), qPrintable(QString::number(side)));
    }
};

QTEST_MAIN(TestImageAssets)
#include "test_image_assets.moc"
