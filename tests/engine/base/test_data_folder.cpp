/*
 * Checks that the data folder defaults to "data" beside the executable, and that
 * DataFolderOverride objects redirect dataFolder and dataPath while they live.
 */
#include "engine/base/data_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QTest>

class TestDataFolder : public QObject {
    Q_OBJECT
private slots:
    void liesBesideTheExecutable()
    {
        QCOMPARE(zemarill::dataFolder(), QDir(QCoreApplication::applicationDirPath()).filePath("data"));
    }

    void canBePointedElsewhere()
    {
        {
            const zemarill::DataFolderOverride fixture(QStringLiteral("/tmp/fixture"));
            QCOMPARE(zemarill::dataPath(QStringLiteral("assets/content/python/manifest.json")),
                     QStringLiteral("/tmp/fixture/assets/content/python/manifest.json"));
            {
                const zemarill::DataFolderOverride inner(QStringLiteral("/tmp/inner"));
                QCOMPARE(zemarill::dataFolder(), QStringLiteral("/tmp/inner"));
            }
            QCOMPARE(zemarill::dataFolder(), QStringLiteral("/tmp/fixture"));
        }
        QCOMPARE(zemarill::dataFolder(), QDir(QCoreApplication::applicationDirPath()).filePath("data"));
    }
};

QTEST_GUILESS_MAIN(TestDataFolder)
#include "test_data_folder.moc"
