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
        zemarill::setDataFolder(QStringLiteral("/tmp/fixture"));
        QCOMPARE(zemarill::dataPath(QStringLiteral("assets/content/python/manifest.json")),
                 QStringLiteral("/tmp/fixture/assets/content/python/manifest.json"));
        zemarill::setDataFolder({});
    }
};

QTEST_GUILESS_MAIN(TestDataFolder)
#include "test_data_folder.moc"
