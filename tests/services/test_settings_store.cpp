#include "keeper_fixture.h"

#include "services/service_context.h"
#include "services/settings_store.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <nlohmann/json.hpp>

#include <unistd.h>

using zemarill::SettingsStore;
using Json = nlohmann::ordered_json;

namespace {

QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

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
        QCOMPARE(store.getDouble(QStringLiteral("whole")), 4.0);
        QCOMPARE(store.getString(QStringLiteral("name")), QStringLiteral("Ñandú 😀"));
        QCOMPARE(store.getStringList(QStringLiteral("done")), QStringList({QStringLiteral("w1_c1"), QString()}));
        QVERIFY(!store.contains(QStringLiteral("absent")));

        const Json file = Json::parse(readAll(m_path).toStdString());
        std::vector<std::string> keys;
        for (const auto &item : file.items())
            keys.push_back(item.key());
        const std::vector<std::string> expected{"store.zemarill_points", "store.muted", "store.volume",
                                                "store.name", "store.done", "store.whole"};
        QCOMPARE(keys, expected);
    }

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
        QTest::newRow("folder") << QByteArray("<folder>") << "cannot be read";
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
        const keeper_test::StoreFolder services({.clock = [] {
            return QDateTime(QDate(2026, 3, 29), QTime(1, 30, 5), Qt::UTC);
        }});
        const QString aside = m_path + ".corrupt-20260329T013005Z";
        // An earlier bad file moved aside in the same second is kept too.
        writeAll(aside, "older");

        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression("^Settings file .* " + QRegularExpression::escape(reason)
                                                + "; moved to .*corrupt-20260329T013005Z-2, starting from defaults$"));
        SettingsStore store(m_path);
        QCOMPARE(store.movedAsidePath(), aside + "-2");
        QVERIFY(!store.contains(QStringLiteral("zemarill_points")));
        QVERIFY(store.setInt(QStringLiteral("zemarill_points"), 1));

        QCOMPARE(readAll(aside), QByteArray("older"));
        if (folder)
            QVERIFY(QFileInfo(aside + "-2").isDir());
        else
            QCOMPARE(readAll(aside + "-2"), contents);
        QCOMPARE(SettingsStore(m_path).getInt(QStringLiteral("zemarill_points")), qint64(1));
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
        QCOMPARE(::link(QFile::encodeName(m_path).constData(), QFile::encodeName(witness).constData()), 0);

        SettingsStore store(m_path);
        QVERIFY(store.setInt(QStringLiteral("a"), 2));
        QCOMPARE(readAll(witness), before);
        QCOMPARE(SettingsStore(m_path).getInt(QStringLiteral("a")), qint64(2));
    }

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

    void laterChangesWaitForTheNextWrite()
    {
        constexpr auto later = SettingsStore::Write::later;
        SettingsStore store(m_path);
        QVERIFY(store.setInt(QStringLiteral("a"), 1, later));
        QVERIFY(store.setStringList(QStringLiteral("b"), {QStringLiteral("x")}, later));
        QVERIFY(!QFile::exists(m_path));
        QCOMPARE(store.getInt(QStringLiteral("a")), qint64(1));

        QCOMPARE(keeper_test::settle(store.writeAsync()).value, true);
        QCOMPARE(readAll(m_path), QByteArray(R"({"store.a":1,"store.b":["x"]})"));
        // Nothing new: answered at once.
        QVERIFY(store.writeAsync().isReady());
    }

    void whatIsLeftIsWrittenWhenTheStoreCloses()
    {
        {
            SettingsStore store(m_path);
            QVERIFY(store.setInt(QStringLiteral("a"), 1, SettingsStore::Write::later));
            QVERIFY(store.remove(QStringLiteral("never"), SettingsStore::Write::later));
        }
        QCOMPARE(SettingsStore(m_path).getInt(QStringLiteral("a")), qint64(1));
    }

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
        QVERIFY(SettingsStore::defaultFilePath().endsWith("/settings.json"));
        const zemarill::ServiceContext services({.settingsFile = m_path});
        QCOMPARE(SettingsStore::shared().filePath(), m_path);
    }
};

QTEST_GUILESS_MAIN(TestSettingsStore)
#include "test_settings_store.moc"
