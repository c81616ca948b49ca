/*
 * Tests StoreLock, a lock on one store path that is taken when the object is built. While one
 * StoreLock exists, a second one on the same path reports heldElsewhere and names the holder's
 * process id. The lock is free again once both objects go out of scope. Other tests cover a lock
 * whose parent folders do not exist yet, a lock left behind by a process that died mid-write, and
 * a folder that cannot be written.
 */
#include "services/store_lock.h"
#include "services/whole_file_write.h"

#include "support/child_process.h"
#include "support/unwritable_folder.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using zemarill::StoreLock;
using Outcome = StoreLock::Outcome;

namespace {

// Qt's test macros return only from this helper, so a failed write marks the test failed while the
// caller keeps running.
void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

} // namespace

class TestStoreLock : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    // Every test shares this one temporary folder for the whole run, so files from earlier tests
    // are still there in later ones.
    QString path(const QString &name = QStringLiteral("settings.json")) const { return m_dir.filePath(name); }

private slots:
    // Runs before each test; it only checks the folder and does not empty it.
    void init() { QVERIFY(m_dir.isValid()); }

    // Both locks live in this same process, yet the second still sees heldElsewhere and reports
    // this process's own pid as the holder.
    void oneHolderAtATime()
    {
        {
            const StoreLock first(path());
            QCOMPARE(first.outcome(), Outcome::taken);
            const StoreLock second(path());
            QCOMPARE(second.outcome(), Outcome::heldElsewhere);
            QCOMPARE(second.holder(), QCoreApplication::applicationPid());
        }
        // The first lock was released when it was destroyed at the end of the inner scope, so a
        // new lock is taken.
        QCOMPARE(StoreLock(path()).outcome(), Outcome::taken);
    }

    void aFreshProfileGetsItsFolder()
    {
        const QString inner = m_dir.filePath(QStringLiteral("nuevo/zemarill/settings.json"));
        // The nuevo/zemarill folders do not exist beforehand; taken shows the constructor creates
        // the missing folders.
        QCOMPARE(StoreLock(inner).outcome(), Outcome::taken);
    }

#ifdef Q_OS_LINUX
    // A crashed Zemarill leaves its lock and the temporaries of the writes it was killed in. Only
    // those go: a person's own copies beside the store stay, whatever they are called.
    void aCrashedHoldersLockAndTemporariesAreTakenOver()
    {
        const QString settings = path();
        writeAll(settings, "{}");
        const int status = zemarill::testing::inChildProcess([&settings]() -> int {
            struct KilledMidWrite final : zemarill::FileSystemCalls {
                // std::_Exit ends the child at once, with no destructors, so the lock stays held
                // and the temporary written before replace is left behind. Exit code 0 tells this
                // path apart from returns 1 and 2.
                bool replace(const QString &, const QString &) override { std::_Exit(0); }
            };
            const StoreLock lock(settings);
            if (lock.outcome() != Outcome::taken)
                return 1;
            KilledMidWrite killed;
            zemarill::writeWholeFile(settings, "{\"a\":1}", killed);
            return 2; // as a crash: nothing unlocks
        });
        QCOMPARE(status, 0);
        QVERIFY(QFile::exists(StoreLock::lockPath(settings)));
        // QDir::Hidden is needed so that names starting with a dot are listed too.
        const QStringList left = QDir(m_dir.path()).entryList({zemarill::temporaryPrefix(settings) + u'*'},
                                                              QDir::Files | QDir::Hidden);
        // Exactly one temporary survives the killed write.
        QCOMPARE(left.size(), 1);
        const QStringList kept{"settings.json", "settings.json.backup", "settings.json.old123", "settings.json.2026v1",
                               "settings.json.corrupt-20260311T140509Z", "otro.json.AbC123",
                               ".zemarill-tmp-otro.json.AbC123", "settings.json.bak"};
        for (const QString &name : kept)
            writeAll(path(name), "x");

        // Taking the stale lock must remove that temporary and nothing else.
        const StoreLock lock(settings);
        QCOMPARE(lock.outcome(), Outcome::taken);
        QStringList expected = kept;
        expected << "settings.json.lock";
        // Sorted to match the QDir::Name order of the listing. The expected list holds the kept
        // files plus the lock file, so the temporary must be gone.
        expected.sort();
        QCOMPARE(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden, QDir::Name), expected);
    }
#endif

    void aFolderThatCannotBeWrittenHasNoLock()
    {
        const zemarill::testing::UnwritableFolder folder(m_dir.filePath(QStringLiteral("solo-lectura")));
        // When the process can write anywhere, for example with elevated rights, the folder cannot
        // be made read-only and the check would mean nothing.
        if (!folder.holds())
            QSKIP("this process writes in any folder");
        QCOMPARE(StoreLock(QDir(folder.path()).filePath(QStringLiteral("settings.json"))).outcome(), Outcome::unavailable);
    }
};

QTEST_GUILESS_MAIN(TestStoreLock)
#include "test_store_lock.moc"
