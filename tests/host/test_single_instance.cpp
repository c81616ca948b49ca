// Zemarill started twice on one store, as a child who double-clicks the icon twice: the real
// executable, in two processes.

#include "support/unwritable_folder.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace {

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

} // namespace

class TestSingleInstance : public QObject {
    Q_OBJECT

    QTemporaryDir m_home;

    // The store of a profile whose data folder is the test's own.
    QString storeFolder() const { return m_home.filePath(QStringLiteral("data/zemarill")); }
    QString settings() const { return QDir(storeFolder()).filePath(QStringLiteral("settings.json")); }

    std::unique_ptr<QProcess> start() const
    {
        auto process = std::make_unique<QProcess>();
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), m_home.path());
        environment.insert(QStringLiteral("XDG_DATA_HOME"), m_home.filePath(QStringLiteral("data")));
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home.filePath(QStringLiteral("config")));
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        process->setProcessEnvironment(environment);
        process->start(QStringLiteral(ZEMARILL_EXECUTABLE), {});
        return process;
    }

    // Started and holding its store.
    std::unique_ptr<QProcess> startFirst() const
    {
        auto first = start();
        if (!first->waitForStarted(10000))
            return nullptr;
        const QString lock = settings() + QStringLiteral(".lock");
        if (!QTest::qWaitFor([&] { return QFile::exists(lock); }, 20000))
            return nullptr;
        // Its splash loads what it loads with no sign outside the process: a fixed time past it.
        QTest::qWait(1500);
        return first;
    }

    // Where the application's server for the store stands while it listens: a socket in the
    // temporary folder, by the name the application gives its store's.
    QString serverSocket() const
    {
        const QByteArray path = QFileInfo(settings()).absoluteFilePath().toUtf8();
        return QDir::temp().filePath(
            QStringLiteral("zemarill-")
            + QString::fromLatin1(QCryptographicHash::hash(path, QCryptographicHash::Sha1).toHex().left(16)));
    }

    // Started and listening for later starts, with or without a lock.
    std::unique_ptr<QProcess> startListening() const
    {
        auto first = start();
        if (!first->waitForStarted(10000))
            return nullptr;
        const auto listensOrEnded = [&] { return QFile::exists(serverSocket()) || first->state() != QProcess::Running; };
        if (!QTest::qWaitFor(listensOrEnded, 20000) || !QFile::exists(serverSocket()))
            return nullptr;
        // Its splash loads what it loads with no sign outside the process: a fixed time past it.
        QTest::qWait(1500);
        return first;
    }

    static void expectRefused(QProcess &second)
    {
        QVERIFY(second.waitForFinished(20000));
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 0);
        QVERIFY(QString::fromUtf8(second.readAllStandardError()).contains(QStringLiteral("Zemarill ya está abierto.")));
    }

    static void stop(QProcess &process)
    {
        process.terminate();
        if (!process.waitForFinished(10000)) {
            process.kill();
            process.waitForFinished(10000);
        }
    }

private slots:
    void init()
    {
        QVERIFY(m_home.isValid());
        QVERIFY(QDir().mkpath(storeFolder()));
        QFile file(settings());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(R"({"store.zemarill_gems":45,"store.zemarill_opened_chests":["chest_w1"]})");
    }

    void aSecondStartEndsWithoutTouchingTheStore()
    {
        const std::unique_ptr<QProcess> first = startFirst();
        QVERIFY(first && first->state() == QProcess::Running);
        const QByteArray before = readAll(settings());

        const std::unique_ptr<QProcess> second = start();
        QVERIFY(second->waitForFinished(20000));
        QCOMPARE(second->exitStatus(), QProcess::NormalExit);
        QCOMPARE(second->exitCode(), 0);
        QVERIFY(QString::fromUtf8(second->readAllStandardError()).contains(QStringLiteral("Zemarill ya está abierto.")));
        QCOMPARE(readAll(settings()), before);
        QCOMPARE(first->state(), QProcess::Running);
        stop(*first);
    }

    // A full disk leaves no room for the lock: the first start's listener keeps the store its own,
    // also against a start once the lock can be made again.
    void withoutALockTheFirstStartStillKeepsTheStore()
    {
#ifndef Q_OS_UNIX
        QSKIP("the server's socket is looked for as a file");
#endif
        // What the earlier tests' stopped instances left.
        QFile::remove(settings() + QStringLiteral(".lock"));
        QFile::remove(serverSocket());
        std::unique_ptr<QProcess> first;
        {
            const zemarill::testing::UnwritableFolder folder(storeFolder());
            if (!folder.holds())
                QSKIP("this process writes in any folder");
            first = startListening();
            QVERIFY(first && first->state() == QProcess::Running);
            QVERIFY(!QFile::exists(settings() + QStringLiteral(".lock")));
            const std::unique_ptr<QProcess> second = start();
            expectRefused(*second);
        }
        const QByteArray before = readAll(settings());
        const std::unique_ptr<QProcess> third = start();
        expectRefused(*third);
        QCOMPARE(readAll(settings()), before);
        QCOMPARE(first->state(), QProcess::Running);
        stop(*first);
    }

    // A crash leaves the lock behind; the next start takes it over and stays.
    void aCrashedInstanceDoesNotKeepTheNextOut()
    {
        const std::unique_ptr<QProcess> crashed = startFirst();
        QVERIFY(crashed);
        crashed->kill();
        QVERIFY(crashed->waitForFinished(10000));
        QVERIFY(QFile::exists(settings() + QStringLiteral(".lock")));

        const std::unique_ptr<QProcess> next = start();
        QVERIFY(next->waitForStarted(10000));
        QVERIFY(!next->waitForFinished(4000));
        QCOMPARE(next->state(), QProcess::Running);
        stop(*next);
    }
};

QTEST_GUILESS_MAIN(TestSingleInstance)
#include "test_single_instance.moc"
