/*
 * Tests the saving services: saveBytesToChosenPath asks a SaveBackend for a path and then has it
 * write the bytes, while saveOrShareBytes wraps that and reports the result through a
 * ScreenContext made of a still-shown check and a message callback. FakeDialog scripts each dialog
 * and write outcome and is installed through a StoreFolder that cleanup drops after every test.
 * writeFileAtomically and writeWholeFile are checked for whole replacement, for syncing the file
 * before the rename and the folder after it, and for keeping the old file when a write fails;
 * exportTimestamp is checked for its format and for using the services' clock.
 */
#include "services/file_saving.h"
#include "services/whole_file_write.h"

#include "keeper_fixture.h"
#include "support/child_process.h"
#include "wait_task.h"

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

using namespace std::chrono_literals;
using zemarill::FileSaveError;
using zemarill::testing::waitTask;

namespace {

// Scripted results of FakeDialog: the user cancels, the write succeeds, the chooser throws, or the
// write throws.
enum class Outcome { Cancelled, Written, DialogFails, WriteFails };

struct FakeDialog final : zemarill::SaveBackend {
    explicit FakeDialog(Outcome outcome) : outcome(outcome) {}

    // Records what it was asked before acting, so tests can check the title and name even when it
    // then throws or cancels.
    std::optional<QString> chooseSavePath(const QString &title, const QString &suggestedName) override
    {
        askedTitle = title;
        askedName = suggestedName;
        if (outcome == Outcome::DialogFails)
            throw FileSaveError(u"sin diálogo"_qs);
        if (outcome == Outcome::Cancelled)
            return std::nullopt;
        // A chosen path is the fixed folder /elegido/ plus the suggested name.
        return u"/elegido/"_qs + suggestedName;
    }

    void writeFile(const QString &path, const QByteArray &bytes) override
    {
        if (outcome == Outcome::WriteFails)
            throw FileSaveError(u"disco lleno"_qs);
        writtenPath = path;
        written = bytes;
    }

    Outcome outcome;
    QString askedTitle;
    QString askedName;
    QString writtenPath;
    // Optional, so a write that never happened differs from writing empty bytes.
    std::optional<QByteArray> written;
};

struct Message {
    QString text;
    std::chrono::milliseconds duration;
};

// An unopenable file reads as "<missing>", so it cannot pass for an empty file in a comparison.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

} // namespace

// Registers Outcome so it can be a QTest data column.
Q_DECLARE_METATYPE(Outcome)

class TestFileSaving : public QObject {
    Q_OBJECT

    std::unique_ptr<keeper_test::StoreFolder> m_services;

    // Services of the test's own, saving through the given backend.
    void useSaveBackend(std::unique_ptr<zemarill::SaveBackend> backend)
    {
        // The new StoreFolder owns the backend; cleanup resets it after each test.
        m_services =
            std::make_unique<keeper_test::StoreFolder>(zemarill::ServiceSetup{.saveBackend = std::move(backend)});
    }

private slots:
    void cleanup() { m_services.reset(); }

    void chosenPathGetsTheBytes()
    {
        auto dialog = std::make_unique<FakeDialog>(Outcome::Written);
        FakeDialog &fake = *dialog;
        useSaveBackend(std::move(dialog));

        // waitTask runs the task to its end and returns its result, or rethrows its exception as
        // the failure tests rely on.
        const std::optional<QString> path = waitTask(
            zemarill::saveBytesToChosenPath("{}", u"mi_programa.zemarill.json"_qs, u"Guardar programa de Zemarill"_qs));
        QCOMPARE(path, std::optional<QString>(u"/elegido/mi_programa.zemarill.json"_qs));
        QCOMPARE(fake.askedTitle, u"Guardar programa de Zemarill"_qs);
        // The bytes go to the very path the dialog returned.
        QCOMPARE(fake.writtenPath, *path);
        QCOMPARE(fake.written, std::optional<QByteArray>("{}"));
    }

    void cancellingWritesNothing()
    {
        auto dialog = std::make_unique<FakeDialog>(Outcome::Cancelled);
        FakeDialog &fake = *dialog;
        useSaveBackend(std::move(dialog));
        QCOMPARE(waitTask(zemarill::saveBytesToChosenPath("x", u"a.png"_qs, u"Guardar"_qs)), std::nullopt);
        // A cancel gives no path and no write.
        QVERIFY(!fake.written);
    }

    void failuresAreNeverAPath_data()
    {
        QTest::addColumn<Outcome>("outcome");
        QTest::newRow("dialog") << Outcome::DialogFails;
        QTest::newRow("write") << Outcome::WriteFails;
    }

    void failuresAreNeverAPath()
    {
        QFETCH(Outcome, outcome);
        useSaveBackend(std::make_unique<FakeDialog>(outcome));
        // Either failure leaves the task as FileSaveError.
        QVERIFY_THROWS_EXCEPTION(FileSaveError,
                                 waitTask(zemarill::saveBytesToChosenPath("x", u"a.png"_qs, u"Guardar"_qs)));
    }

    // The application installs the platform's dialog; services without a backend, or no
    // services at all, fail the save as a dialog that cannot open does.
    void withoutABackendNothingIsSaved()
    {
        // With no services at all the save throws.
        QVERIFY_THROWS_EXCEPTION(FileSaveError,
                                 waitTask(zemarill::saveBytesToChosenPath("x", u"a.png"_qs, u"Guardar"_qs)));
        // Services holding a null backend fail with this message.
        useSaveBackend(nullptr);
        try {
            waitTask(zemarill::saveBytesToChosenPath("x", u"a.png"_qs, u"Guardar"_qs));
            QFAIL("saved without a backend");
        } catch (const FileSaveError &error) {
            QCOMPARE(error.message(), u"no hay ningún diálogo para guardar archivos"_qs);
        }

        // saveOrShareBytes catches the failure and shows one message instead of throwing.
        std::vector<Message> shown;
        const zemarill::ScreenContext context{
            [] { return true; },
            [&shown](const QString &text, std::chrono::milliseconds duration) { shown.push_back({text, duration}); }};
        waitTask(zemarill::saveOrShareBytes(context, "a,b\n", u"zemarill_datos_1.csv"_qs));
        QCOMPARE(shown.size(), 1u);
        QCOMPARE(shown.front().text, u"No se pudo guardar el archivo."_qs);
    }

    // stillShown false stands for a screen that has gone away, and then nothing is shown whatever
    // the outcome; a cancel shows nothing either.
    void exportMessages_data()
    {
        QTest::addColumn<Outcome>("outcome");
        QTest::addColumn<bool>("stillShown");
        QTest::addColumn<QString>("message");
        QTest::newRow("written") << Outcome::Written << true << u"Guardado: /elegido/zemarill_datos_1.csv"_qs;
        QTest::newRow("cancelled") << Outcome::Cancelled << true << QString();
        QTest::newRow("write fails") << Outcome::WriteFails << true << u"No se pudo guardar el archivo."_qs;
        QTest::newRow("dialog fails") << Outcome::DialogFails << true << u"No se pudo guardar el archivo."_qs;
        QTest::newRow("written, screen gone") << Outcome::Written << false << QString();
        QTest::newRow("fails, screen gone") << Outcome::WriteFails << false << QString();
    }

    void exportMessages()
    {
        QFETCH(Outcome, outcome);
        QFETCH(bool, stillShown);
        QFETCH(QString, message);
        auto dialog = std::make_unique<FakeDialog>(outcome);
        FakeDialog &fake = *dialog;
        useSaveBackend(std::move(dialog));

        std::vector<Message> shown;
        const zemarill::ScreenContext context{
            [stillShown] { return stillShown; },
            [&shown](const QString &text, std::chrono::milliseconds duration) { shown.push_back({text, duration}); }};
        waitTask(zemarill::saveOrShareBytes(context, "a,b\n", u"zemarill_datos_1.csv"_qs));

        QCOMPARE(fake.askedTitle, u"Guardar"_qs);
        QCOMPARE(fake.askedName, u"zemarill_datos_1.csv"_qs);
        QCOMPARE(shown.size(), message.isEmpty() ? 0u : 1u);
        if (!message.isEmpty()) {
            QCOMPARE(shown.front().text, message);
            // Every message is shown for 4000 ms.
            QCOMPARE(shown.front().duration, 4000ms);
        }
    }

    // Writing a shorter file over a longer one leaves only the new bytes, and a listing that
    // includes hidden files shows no temporary file left beside it.
    void atomicWriteReplacesTheWholeFile()
    {
        QTemporaryDir folder;
        const QString path = folder.filePath(u"lienzo.png"_qs);
        zemarill::writeFileAtomically(path, "una versión larga del archivo");
        zemarill::writeFileAtomically(path, "corta");
        QCOMPARE(readAll(path), QByteArray("corta"));
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{u"lienzo.png"_qs});

        // A path in a missing folder fails with FileSaveError.
        QVERIFY_THROWS_EXCEPTION(FileSaveError,
                                 zemarill::writeFileAtomically(folder.filePath(u"no/existe.png"_qs), "x"));
    }

    // A power cut just after a save brings back the new file only when its bytes reach the disk
    // before the rename, and the rename before the answer.
    void aWriteReachesTheDiskBeforeItAnswers()
    {
        // Forwards each call to the base FileSystemCalls and logs its name; at the rename it reads
        // the source file, so the test sees what had been synced.
        struct Recorder final : zemarill::FileSystemCalls {
            QStringList calls;
            QString folder;
            QByteArray fileOnSync;
            bool syncFile(QFileDevice &file) override
            {
                calls << u"syncFile"_qs;
                return FileSystemCalls::syncFile(file);
            }
            bool replace(const QString &from, const QString &to) override
            {
                calls << u"replace"_qs;
                fileOnSync = readAll(from);
                return FileSystemCalls::replace(from, to);
            }
            bool syncFolder(const QString &path) override
            {
                calls << u"syncFolder"_qs;
                folder = path;
                return FileSystemCalls::syncFolder(path);
            }
        };
        QTemporaryDir folder;
        const QString path = folder.filePath(u"settings.json"_qs);
        Recorder recorder;
        // writeWholeFile's result tests false when the write succeeded.
        QVERIFY(!zemarill::writeWholeFile(path, "{}", recorder));
        QCOMPARE(recorder.fileOnSync, QByteArray("{}"));
        QCOMPARE(readAll(path), QByteArray("{}"));
        // The file is synced before the rename, and its folder after.
        QCOMPARE(recorder.calls, QStringList({u"syncFile"_qs, u"replace"_qs, u"syncFolder"_qs}));
        // The folder synced is the one holding the file.
        QCOMPARE(QDir(recorder.folder), QDir(folder.path()));
    }

#ifdef Q_OS_LINUX
    // A disk that fills up mid-write (here a file-size limit, in a child process) must fail the
    // save and leave the earlier file whole, also for bytes fewer than Qt's write buffer holds.
    void failingWriteKeepsTheEarlierFile_data()
    {
        QTest::addColumn<int>("length");
        QTest::newRow("a small table") << 200;
        QTest::newRow("a picture") << 64 * 1024;
    }

    void failingWriteKeepsTheEarlierFile()
    {
        QFETCH(int, length);
        QTemporaryDir folder;
        const QString path = folder.filePath(u"datos.csv"_qs);
        zemarill::writeFileAtomically(path, "a,b\n1,2\n");

        // Runs the write in a child with a 4-byte file-size limit; the child returns 1 when
        // FileSaveError was caught and 0 when the write claimed success.
        const int status = zemarill::testing::withFileSizeLimit(4, [&path, length] {
            try {
                zemarill::writeFileAtomically(path, QByteArray(length, 'x'));
            } catch (const FileSaveError &) {
                return 1;
            }
            return 0;
        });
        QCOMPARE(status, 1); // the write reported its failure
        QCOMPARE(readAll(path), QByteArray("a,b\n1,2\n"));
        // No temporary file is left beside it either.
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"datos.csv"});
    }
#endif

    // The stamp is yyyyMMdd_HHmmss with milliseconds dropped; a three-digit year stays three
    // digits, so 987-01-01 00:00 gives 9870101_000000.
    void timestamp_data()
    {
        QTest::addColumn<QDateTime>("time");
        QTest::addColumn<QString>("stamp");
        QTest::newRow("ordinary") << QDateTime(QDate(2026, 3, 11), QTime(14, 5, 9, 870)) << u"20260311_140509"_qs;
        QTest::newRow("year not padded") << QDateTime(QDate(987, 1, 1), QTime(0, 0)) << u"9870101_000000"_qs;
        QTest::newRow("end of year") << QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59)) << u"20261231_235959"_qs;
    }

    void timestamp()
    {
        QFETCH(QDateTime, time);
        QFETCH(QString, stamp);
        QCOMPARE(zemarill::exportTimestamp(time), stamp);
        // With services that supply a clock, the no-argument form stamps that clock's time.
        const keeper_test::StoreFolder services({.clock = [time] { return time; }});
        QCOMPARE(zemarill::exportTimestamp(), stamp);
    }
};

QTEST_GUILESS_MAIN(TestFileSaving)
#include "test_file_saving.moc"
