/*
 * Checks readFileAtMost, which reads a path only when it is a regular file within the given byte
 * count and returns an outcome with the bytes, and openBackend, which throws FileOpenError when no
 * services have been set up.
 */
#include "services/file_opening.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#ifdef Q_OS_LINUX
#include <sys/stat.h>
#endif

using namespace zemarill;

class TestFileOpening : public QObject {
    Q_OBJECT
private slots:
    void aFileIsReadOnlyWithinTheLimit_data()
    {
        QTest::addColumn<qsizetype>("size");
        QTest::addColumn<FileRead::Outcome>("outcome");
        // The 64-byte limit is inclusive: 64 bytes are read, 65 come back tooLarge.
        QTest::newRow("empty") << qsizetype(0) << FileRead::Outcome::read;
        QTest::newRow("at the limit") << qsizetype(64) << FileRead::Outcome::read;
        QTest::newRow("one byte over") << qsizetype(65) << FileRead::Outcome::tooLarge;
    }

    void aFileIsReadOnlyWithinTheLimit()
    {
        QFETCH(qsizetype, size);
        QFETCH(FileRead::Outcome, outcome);
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("p.json"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray(size, 'x'));
        file.close();
        const FileRead read = readFileAtMost(path, 64);
        QCOMPARE(read.outcome, outcome);
        // Bytes come back only with a read outcome; otherwise they are empty.
        QCOMPARE(read.bytes, outcome == FileRead::Outcome::read ? QByteArray(size, 'x') : QByteArray());
    }

    void aMissingFileOrAFolderIsUnreadable()
    {
        QTemporaryDir folder;
        QCOMPARE(readFileAtMost(folder.filePath(QStringLiteral("no")), 64).outcome, FileRead::Outcome::unreadable);
        // A folder path is refused just like a missing one.
        QCOMPARE(readFileAtMost(folder.path(), 64).outcome, FileRead::Outcome::unreadable);
    }

#ifdef Q_OS_LINUX
    // A named pipe would hold the reader in open() until someone writes into it: anything but a
    // regular file is refused unopened.
    void aNamedPipeIsRefusedUnopened()
    {
        QTemporaryDir folder;
        const QString pipe = folder.filePath(QStringLiteral("tubo.json"));
        QCOMPARE(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
        QCOMPARE(readFileAtMost(pipe, 64).outcome, FileRead::Outcome::unreadable);
        // /dev/zero is a character device, not a regular file, so it is refused as well, though
        // reading it would never reach end of file.
        QCOMPARE(readFileAtMost(QStringLiteral("/dev/zero"), 64).outcome, FileRead::Outcome::unreadable);
    }
#endif

    void withoutABackendOpeningFails()
    {
        // No StoreFolder exists in this test, so there is no backend to open with.
        QVERIFY_THROWS_EXCEPTION(FileOpenError, openBackend());
    }
};

QTEST_GUILESS_MAIN(TestFileOpening)
#include "test_file_opening.moc"
