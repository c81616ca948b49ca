/*
 * Tests SettingsStore, a key-value store kept as one JSON object in a file, with every key saved
 * under a "store." prefix and read back by typed getters that answer only for a value of their own
 * type. A setter changes memory first and by default writes the whole object at once; Write::later
 * defers the write to writeAsync or to the store's destruction. The cases cover order kept across
 * reopening, damaged or too deeply nested files moved aside under a UTC timestamp name and
 * reported through StoreProblems, writes that replace the file by rename, and failed writes that
 * keep changes in memory. Each test gets a fresh temporary folder and fails on any warning it did
 * not announce.
 */
#include "keeper_fixture.h"

#include "services/service_context.h"
#include "services/settings_file.h"
#include "services/settings_store.h"
#include "services/store_problems.h"
#include "support/child_process.h"
#include "support/unwritable_folder.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <nlohmann/json.hpp>

#include <unistd.h>

using zemarill::SettingsStore;
using Json = nlohmann::ordered_json;

namespace {

// Returns empty bytes when the file cannot be opened, so a missing file compares equal to empty
// contents.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// An object under one key whose value is depth nested lists.
QByteArray nested(int depth)
{
    // With depth 2 this gives {"store.x":[[]]}; counting the top object, the nesting is depth + 1
    // levels.
    return "{\"store.x\":" + QByteArray(depth, '[') + QByteArray(depth, ']') + "}";
}

// A failing QVERIFY here returns only from this helper, so the calling test goes on with a file
// that may be incomplete.
void writeAll(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

} // namespace

class TestSettingsStore : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> m_dir;
    QString m_path;

private slots:
    // failOnWarning with ".*" fails a test on any warning not first declared with ignoreMessage.
    void init()
    {
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        m_path = m_dir->filePath(QStringLiteral("settings.json"));
        // Only the warnings a test announces may appear.
        QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
    }

    void valuesSurviveReopeningInTheirOrder()
    {
        {
            SettingsStore store(m_path);
            QVERIFY(store.setInt(QStringLiteral("zemarill_points"), 120));
            QVERIFY(store.setBool(QStringLiteral("muted"), true));
            QVERIFY(store.setDouble(QStringLiteral("volume"), 0.25));
            QVERIFY(store.setString(QStringLiteral("name"), QStringLiteral("Ñandú 😀")));
            QVERIFY(store.setStringList(QStringLiteral("done"), {QStringLiteral("w1_c1"), QString()}));
            QVERIFY(store.setInt(QStringLiteral("zemarill_points"), -7)); // in place, not moved last
            QVERIFY(store.setDouble(QStringLiteral("whole"), 4.0));
        }
        SettingsStore store(m_path);
        QCOMPARE(store.getInt(QStringLiteral("zemarill_points")), qint64(-7));
        QCOMPARE(store.getBool(QStringLiteral("muted")), true);
        QCOMPARE(store.getDouble(QStringLiteral("volume")), 0.25);
        // A whole real such as 4.0 must still read back as a double after the round trip.
        QCOMPARE(store.getDouble(QStringLiteral("whole")), 4.0);
        QCOMPARE(store.getString(QStringLiteral("name")), QStringLiteral("Ñandú 😀"));
        QCOMPARE(store.getStringList(QStringLiteral("done")), QStringList({QStringLiteral("w1_c1"), QString()}));
        QVERIFY(!store.contains(QStringLiteral("absent")));

        // ordered_json keeps keys in file order, so this checks insertion order: points stays
        // first although it was set again last.
        const Json file = Json::parse(readAll(m_path).toStdString());
        std::vector<std::string> keys;
        for (const auto &item : file.items())
            keys.push_back(item.key());
        const std::vector<std::string> expected{"store.zemarill_points", "store.muted", "store.volume",
                                                "store.name", "store.done", "store.whole"};
        QCOMPARE(keys, expected);
    }

    // Removing a key that was never there still succeeds, and the removal reaches the file.
    void removeIsWrittenThrough()
    {
        {
            SettingsStore store(m_path);
            QVERIFY(store.setInt(QStringLiteral("a"), 1));
            QVERIFY(store.setInt(QStringLiteral("b"), 2));
            QVERIFY(store.remove(QStringLiteral("a")));
            QVERIFY(store.remove(QStringLiteral("never there")));
            QVERIFY(!store.contains(QStringLiteral("a")));
        }
        SettingsStore store(m_path);
        QVERIFY(!store.contains(QStringLiteral("a")));
        QCOMPARE(store.getInt(QStringLiteral("b")), qint64(2));
    }

    // Each stored JSON value is read by exactly one getter, or by none: 2^64 - 1 does not fit a
    // qint64, a list with a number is not a text list and 5.0 is a real, not an integer.
    void aValueOfAnotherTypeReadsAsAbsent_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QString>("readsAs"); // the one getter that answers, or "none"
        QTest::newRow("bool") << QByteArray("true") << "bool";
        QTest::newRow("integer") << QByteArray("5") << "int";
        QTest::newRow("negative integer") << QByteArray("-5") << "int";
        QTest::newRow("largest integer") << QByteArray("9223372036854775807") << "int";
        QTest::newRow("integer past 64 bits") << QByteArray("18446744073709551615") << "none";
        QTest::newRow("real") << QByteArray("5.0") << "double";
        QTest::newRow("text") << QByteArray("\"5\"") << "string";
        QTest::newRow("text list") << QByteArray("[\"a\",\"b\"]") << "list";
        QTest::newRow("empty list") << QByteArray("[]") << "list";
        QTest::newRow("mixed list") << QByteArray("[\"a\",1]") << "none";
        QTest::newRow("null") << QByteArray("null") << "none";
        QTest::newRow("object") << QByteArray("{\"a\":1}") << "none";
    }

    void aValueOfAnotherTypeReadsAsAbsent()
    {
        QFETCH(QByteArray, stored);
        QFETCH(QString, readsAs);
        // The same value without the prefix belongs to someone else and is never read.
        writeAll(m_path, "{\"store.k\":" + stored + ",\"k2\":" + stored + "}");
        const SettingsStore store(m_path);
        const QString key = QStringLiteral("k");
        QCOMPARE(store.getBool(key).has_value(), readsAs == "bool");
        QCOMPARE(store.getInt(key).has_value(), readsAs == "int");
        QCOMPARE(store.getDouble(key).has_value(), readsAs == "double");
        QCOMPARE(store.getString(key).has_value(), readsAs == "string");
        QCOMPARE(store.getStringList(key).has_value(), readsAs == "list");
        // contains answers for a prefixed key whatever its type.
        QVERIFY(store.contains(key));
        QVERIFY(!store.contains(QStringLiteral("k2")));
        QVERIFY(!store.getBool(QStringLiteral("k2")) && !store.getInt(QStringLiteral("k2")));
    }

    void aBadFileIsMovedAsideAndTheStoreStartsEmpty_data()
    {
        QTest::addColumn<QByteArray>("contents");
        QTest::addColumn<QString>("reason");
        QTest::newRow("truncated") << QByteArray("{\"store.zemarill_points\": 4") << "is not a JSON object";
        QTest::newRow("empty") << QByteArray() << "is not a JSON object";
        QTest::newRow("list") << QByteArray("[1, 2]") << "is not a JSON object";
        QTest::newRow("bad UTF-8") << QByteArray("{\"store.a\": \"\xff\"}") << "is not a JSON object";
        // "<folder>" is a marker the test body turns into a folder at the settings path rather
        // than file contents.
        QTest::newRow("folder") << QByteArray("<folder>") << "cannot be read";
        // Copying or writing it back would overflow the stack at every start.
        QTest::newRow("60,000 nested lists") << nested(60000) << "nests too deeply";
        // nested(maxSettingsNesting) has maxSettingsNesting + 1 levels counting the top object,
        // one past the bound.
        QTest::newRow("one level past the bound") << nested(zemarill::maxSettingsNesting) << "nests too deeply";
    }

    void aBadFileIsMovedAsideAndTheStoreStartsEmpty()
    {
        QFETCH(QByteArray, contents);
        QFETCH(QString, reason);
        const bool folder = contents == "<folder>";
        if (folder)
            QVERIFY(QDir().mkpath(m_path));
        else
            writeAll(m_path, contents);
        // The fixture is used only for its fixed clock, which makes the moved-aside name end in
        // 20260329T013005Z; the store under test opens m_path itself.
        const keeper_test::StoreFolder services({.clock = [] {
            return QDateTime(QDate(2026, 3, 29), QTime(1, 30, 5), Qt::UTC);
        }});
        // This name is already taken, so the store must pick the next name, ending in "-2".
        const QString aside = m_path + ".corrupt-20260329T013005Z";
        // An earlier bad file moved aside in the same second is kept too.
        writeAll(aside, "older");

        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression("^Settings file .* " + QRegularExpression::escape(reason)
                                                + "; moved to .*corrupt-20260329T013005Z-2, starting from defaults$"));
        zemarill::StoreProblems problems;
        SettingsStore store(m_path, &problems);
        QCOMPARE(store.movedAsidePath(), aside + "-2");
        QCOMPARE(problems.damagedFile(), aside + "-2");
        QVERIFY(!problems.cannotSave());
        QVERIFY(!store.contains(QStringLiteral("zemarill_points")));
        // A file that was moved aside leaves the path free, so saving works and cannotSave stays
        // false.
        QVERIFY(store.setInt(QStringLiteral("zemarill_points"), 1));

        QCOMPARE(readAll(aside), QByteArray("older"));
        if (folder)
            QVERIFY(QFileInfo(aside + "-2").isDir());
        else
            QCOMPARE(readAll(aside + "-2"), contents);
        QCOMPARE(SettingsStore(m_path).getInt(QStringLiteral("zemarill_points")), qint64(1));
    }

    void nestingWithinTheBoundIsRead()
    {
        // The top object is one level.
        writeAll(m_path, nested(zemarill::maxSettingsNesting - 1));
        // nested(maxSettingsNesting - 1) has exactly maxSettingsNesting levels, so it is read
        // normally and nothing is moved aside.
        SettingsStore store(m_path);
        QVERIFY(store.movedAsidePath().isEmpty());
        QVERIFY(store.contains(QStringLiteral("x")));
        QVERIFY(store.setInt(QStringLiteral("a"), 1));
    }

    // When the damaged file cannot be renamed, it is reported as damaged, saving is refused so its
    // bytes are never overwritten, and the file stays exactly as it was.
    void aDamagedFileThatCannotBeMovedAsideIsKeptAndReported()
    {
        writeAll(m_path, "{\"store.a\": 4");
        const zemarill::testing::UnwritableFolder folder(m_dir->path());
        // holds() false means the process can still write in the folder, so the case cannot be
        // made here.
        if (!folder.holds())
            QSKIP("this process writes in any folder");
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("cannot be moved aside"));
        zemarill::StoreProblems problems;
        SettingsStore store(m_path, &problems);
        QCOMPARE(problems.damagedFile(), m_path);
        QVERIFY(problems.cannotSave());
        QVERIFY(!store.setInt(QStringLiteral("a"), 1));
        QCOMPARE(readAll(m_path), QByteArray("{\"store.a\": 4"));
    }

#ifdef Q_OS_LINUX
    // A full disk, made by a file-size limit in a child process: a snapshot smaller than Qt's
    // write buffer used to reach the disk only in commit(), which answered true and renamed an
    // empty file over the learner's.
    void aWriteThatDoesNotReachTheDiskFailsAndKeepsTheFile_data()
    {
        QTest::addColumn<int>("length");
        // 100 bytes stays below the write buffer and 64 KiB goes past it, so both the buffered
        // path and the direct path are covered.
        QTest::newRow("a few bytes") << 100;
        QTest::newRow("more than a write buffer") << 64 * 1024;
    }

    void aWriteThatDoesNotReachTheDiskFailsAndKeepsTheFile()
    {
        QFETCH(int, length);
        {
            SettingsStore store(m_path);
            QVERIFY(store.setInt(QStringLiteral("zemarill_points"), 120));
        }
        const QByteArray before = readAll(m_path);
        const QString path = m_path;
        // The child's exit code tells the outcome: 0 for a write that claimed success, 1 for a
        // failure with an error text and 2 for a failure without one.
        const int status = zemarill::testing::withFileSizeLimit(8, [&path, length] {
            SettingsStore store(path);
            if (store.setString(QStringLiteral("name"), QString(length, u'x')))
                return 0;
            return store.errorString().isEmpty() ? 2 : 1;
        });
        QCOMPARE(status, 1); // failed, and said why
        QCOMPARE(readAll(m_path), before);
        // Hidden files are listed as well, so no leftover temporary file from the failed write
        // escapes the check.
        QCOMPARE(QDir(m_dir->path()).entryList(QDir::Files | QDir::Hidden), QStringList{"settings.json"});
    }
#endif

    // The parent of "inner" is a regular file, so every write fails; the first failure warns and
    // reports once, and the later failure through writeAsync does not report again.
    void aWriteThatFailsIsReportedOnce()
    {
        writeAll(m_path, "{}");
        zemarill::StoreProblems problems;
        QSignalSpy reported(&problems, &zemarill::StoreProblems::reported);
        SettingsStore store(m_path + "/inner/settings.json", &problems);
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Settings file .* cannot be written .*; changes are kept in memory only$"));
        QVERIFY(!store.setInt(QStringLiteral("a"), 1));
        QVERIFY(store.setInt(QStringLiteral("a"), 2, SettingsStore::Write::later));
        QCOMPARE(keeper_test::settle(store.writeAsync()).value, false);
        QVERIFY(problems.cannotSave());
        // No bad file was read, only written, so no damaged file is named.
        QVERIFY(problems.damagedFile().isEmpty());
        QCOMPARE(reported.count(), 1);
    }

    void aWriteReplacesTheFileInsteadOfOverwritingIt()
    {
        // A second name for the old file's bytes: an in-place rewrite would show through it, a
        // write beside the file and a rename over it leaves it whole.
        {
            SettingsStore store(m_path);
            QVERIFY(store.setInt(QStringLiteral("a"), 1));
        }
        const QByteArray before = readAll(m_path);
        const QString witness = m_path + ".witness";
        // link makes a second name for the same bytes, and the store's write must leave those
        // bytes unchanged.
        QCOMPARE(::link(QFile::encodeName(m_path).constData(), QFile::encodeName(witness).constData()), 0);

        SettingsStore store(m_path);
        QVERIFY(store.setInt(QStringLiteral("a"), 2));
        QCOMPARE(readAll(witness), before);
        QCOMPARE(SettingsStore(m_path).getInt(QStringLiteral("a")), qint64(2));
    }

    // The setter fails yet memory holds 3; remove also fails to save while the key is already gone
    // from memory.
    void aFailedWriteKeepsTheChangeInMemory()
    {
        // A folder that cannot be made: its parent is a file.
        writeAll(m_path, "{}");
        SettingsStore store(m_path + "/inner/settings.json");
        QVERIFY(!store.setInt(QStringLiteral("a"), 3));
        QVERIFY(!store.errorString().isEmpty());
        QCOMPARE(store.getInt(QStringLiteral("a")), qint64(3));
        QVERIFY(!store.remove(QStringLiteral("a")));
        QVERIFY(!store.contains(QStringLiteral("a")));
    }

    // Deferred changes create no file until writeAsync, which reports isWriting until its result
    // settles and writes compact JSON in set order.
    void laterChangesWaitForTheNextWrite()
    {
        constexpr auto later = SettingsStore::Write::later;
        SettingsStore store(m_path);
        QVERIFY(store.setInt(QStringLiteral("a"), 1, later));
        QVERIFY(store.setStringList(QStringLiteral("b"), {QStringLiteral("x")}, later));
        QVERIFY(!QFile::exists(m_path));
        QCOMPARE(store.getInt(QStringLiteral("a")), qint64(1));

        QVERIFY(!store.isWriting());
        auto writing = store.writeAsync();
        QVERIFY(store.isWriting());
        QCOMPARE(keeper_test::settle(std::move(writing)).value, true);
        QVERIFY(!store.isWriting());
        QCOMPARE(readAll(m_path), QByteArray(R"({"store.a":1,"store.b":["x"]})"));
        // Nothing new: answered at once.
        QVERIFY(store.writeAsync().isReady());
    }

    // Destroying the store writes the pending change; removing an absent key with later adds
    // nothing to write.
    void whatIsLeftIsWrittenWhenTheStoreCloses()
    {
        {
            SettingsStore store(m_path);
            QVERIFY(store.setInt(QStringLiteral("a"), 1, SettingsStore::Write::later));
            QVERIFY(store.remove(QStringLiteral("never"), SettingsStore::Write::later));
        }
        QCOMPARE(SettingsStore(m_path).getInt(QStringLiteral("a")), qint64(1));
    }

    // A queued write of 2r is followed by an immediate write of 2r + 1; once the queued one
    // settles, the file must still hold 2r + 1, repeated over 20 rounds to catch reordering.
    void aQueuedWriteNeverOverwritesANewerOne()
    {
        SettingsStore store(m_path);
        for (int round = 0; round < 20; ++round) {
            QVERIFY(store.setInt(QStringLiteral("a"), 2 * round, SettingsStore::Write::later));
            auto queued = store.writeAsync();
            QVERIFY(store.setInt(QStringLiteral("a"), 2 * round + 1));
            QCOMPARE(keeper_test::settle(std::move(queued)).value, true);
            QCOMPARE(SettingsStore(m_path).getInt(QStringLiteral("a")), qint64(2 * round + 1));
        }
    }

    // A failed deferred write shows up as a false result and an error text, and the value stays in
    // memory.
    void aFailedQueuedWriteIsReported()
    {
        writeAll(m_path, "{}");
        SettingsStore store(m_path + "/inner/settings.json");
        QVERIFY(store.setInt(QStringLiteral("a"), 3, SettingsStore::Write::later));
        QCOMPARE(keeper_test::settle(store.writeAsync()).value, false);
        QVERIFY(!store.errorString().isEmpty());
        QCOMPARE(store.getInt(QStringLiteral("a")), qint64(3));
    }

    void theSharedStoreIsReplaceable()
    {
        // The default path ends in settings.json, and a context with a settingsFile points the
        // shared store at that file instead.
        QVERIFY(SettingsStore::defaultFilePath().endsWith("/settings.json"));
        const zemarill::ServiceContext services({.settingsFile = m_path});
        QCOMPARE(SettingsStore::shared().filePath(), m_path);
    }
};

QTEST_GUILESS_MAIN(TestSettingsStore)
#include "test_settings_store.moc"
