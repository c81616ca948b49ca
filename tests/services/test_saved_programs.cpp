/*
 * Tests saved block programs and first-run flags against a real settings file in a temporary
 * folder. Each test builds a ServiceContext on that file with a clock that advances one second per
 * reading, so save times are predictable. SavedProgram converts one record to and from JSON.
 * SavedProgramKeeper keeps all records as one JSON list under a single settings key, and its list,
 * save and remove tasks run to completion through waitTask, which lets thrown errors through.
 * Helpers read or replace the stored text directly, so tests can plant broken data and compare
 * what is written character for character.
 */
#include "services/first_run_flags.h"
#include "services/saved_programs.h"
#include "services/service_context.h"
#include "services/settings_store.h"
#include "services/settings_write.h"

#include "wait_task.h"

#include <QTemporaryDir>
#include <QtTest>

using zemarill::ContentError;
using zemarill::Json;
using zemarill::SavedProgram;
using zemarill::SavedProgramKeeper;
using zemarill::SettingsStore;
using zemarill::testing::waitTask;

namespace {

// The single settings key holding the whole program list, read and written directly by the helpers
// below.
const QString key = QStringLiteral("zemarill_saved_programs");

// JSON written with single quotes for legibility.
std::string json(const char *text)
{
    // Every single quote becomes a double quote, so texts passed here cannot contain a quote
    // character of their own.
    std::string result(text);
    std::replace(result.begin(), result.end(), '\'', '"');
    return result;
}

Json blocksNamed(const char *text)
{
    // Keys out of alphabetical order: their order must survive the store.
    return Json::parse(json("[{'def':{'template':'print({0})','category':'general'},'values':['") + text
                       + json("'],'children':[]}]"));
}

QStringList names(const std::vector<SavedProgram> &programs)
{
    // Names in list order, for checking ordering.
    QStringList result;
    for (const SavedProgram &program : programs)
        result.append(program.name);
    return result;
}

std::optional<QString> storedText()
{
    // Reads through the shared store, which follows whichever file openSettings has put in place.
    return SettingsStore::shared().getString(key);
}

void store(const char *text)
{
    // QVERIFY returns from this helper only, so a failed write ends the call but the test goes on.
    QVERIFY(SettingsStore::shared().setString(key, QString::fromStdString(json(text))));
}

} // namespace

class TestSavedPrograms : public QObject {
    Q_OBJECT

private slots:
    void init()
    {
        // A new folder each test, so the settings file starts absent.
        m_folder = std::make_unique<QTemporaryDir>();
        // Every save a second after the one before.
        m_tick = 0;
        // Each clock call returns the fixed start plus m_tick seconds and then increments m_tick:
        // the first save gets +0 s, the second +1 s, and so on.
        m_services = std::make_unique<zemarill::ServiceContext>(zemarill::ServiceSetup{
            .settingsFile = m_folder->filePath(u"settings.json"_qs),
            .clock = [this] { return QDateTime(QDate(2026, 3, 11), QTime(14, 5, 9, 120)).addSecs(m_tick++); },
        });
    }

    // Only the services are dropped; the next init replaces the folder.
    void cleanup() { m_services.reset(); }

    void recordJsonKeepsItsForm()
    {
        const SavedProgram program{u"Mi ñandú"_qs, QDateTime(QDate(2026, 3, 11), QTime(14, 5, 9, 120)),
                                   blocksNamed("hola")};
        const std::string expected = json("{'name':'Mi ñandú','savedAt':'2026-03-11T14:05:09.120','blocks':"
                                          "[{'def':{'template':'print({0})','category':'general'},"
                                          "'values':['hola'],'children':[]}]}");
        // The dump shows the def keys as given, template before category, and savedAt with
        // milliseconds and no zone.
        QCOMPARE(program.toJson().dump(), expected);

        // The round trip through JSON keeps the name, the time and the blocks.
        const SavedProgram back = SavedProgram::fromJson(program.toJson());
        QCOMPARE(back.name, program.name);
        QCOMPARE(back.savedAt, program.savedAt);
        QCOMPARE(back.blocks.dump(), program.blocks.dump());
    }

    void savedAtTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDateTime>("expected");
        const QDateTime local(QDate(2026, 3, 11), QTime(14, 5, 9, 120));
        QTest::newRow("milliseconds") << u"2026-03-11T14:05:09.120"_qs << local;
        // Digits past milliseconds are dropped: .120456 reads as 120 ms.
        QTest::newRow("microseconds") << u"2026-03-11T14:05:09.120456"_qs << local;
        // A space may replace T, and .12 reads as 120 ms.
        QTest::newRow("space separator") << u"2026-03-11 14:05:09.12"_qs << local;
        QTest::newRow("no seconds") << u"2026-03-11T14:05"_qs << QDateTime(QDate(2026, 3, 11), QTime(14, 5));
        QTest::newRow("date only") << u"2026-03-11"_qs << QDateTime(QDate(2026, 3, 11), QTime(0, 0));
        // Texts with Z or an offset are converted to local time. -03:30 means adding 3 h 30 min to
        // reach UTC, so 14:05:09 becomes 17:35:09 UTC.
        QTest::newRow("UTC") << u"2026-03-11T14:05:09Z"_qs
                             << QDateTime(QDate(2026, 3, 11), QTime(14, 5, 9), Qt::UTC).toLocalTime();
        QTest::newRow("offset") << u"2026-03-11T14:05:09-03:30"_qs
                                << QDateTime(QDate(2026, 3, 11), QTime(17, 35, 9), Qt::UTC).toLocalTime();
        // Unreadable text gives an invalid QDateTime, not an exception.
        QTest::newRow("not a date") << u"ayer"_qs << QDateTime();
        QTest::newRow("month 13") << u"2026-13-01T00:00:00"_qs << QDateTime();
        QTest::newRow("hour 25") << u"2026-03-11T25:00:00"_qs << QDateTime();
        QTest::newRow("empty") << QString() << QDateTime();
        QTest::newRow("trailing text") << u"2026-03-11T14:05:09 mañana"_qs << QDateTime();
    }

    void savedAtTexts()
    {
        QFETCH(QString, text);
        QFETCH(QDateTime, expected);
        const QDateTime parsed = zemarill::parseIsoDateTime(text);
        // Invalid results are compared by validity alone.
        QCOMPARE(parsed.isValid(), expected.isValid());
        if (expected.isValid())
            QCOMPARE(parsed, expected);
    }

    void unreadableRecords_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("not an object") << u"7"_qs;
        // A missing or non-text name, or a savedAt that is not a readable date text, throws
        // ContentError.
        QTest::newRow("no name") << u"{'savedAt':'2026-03-11T14:05:09.120'}"_qs;
        QTest::newRow("name not a text") << u"{'name':3,'savedAt':'2026-03-11T14:05:09.120'}"_qs;
        QTest::newRow("savedAt not a date") << u"{'name':'A','savedAt':'ayer'}"_qs;
        QTest::newRow("savedAt a number") << u"{'name':'A','savedAt':20260311}"_qs;
        // An object where the blocks list belongs is refused as well.
        QTest::newRow("blocks not a list") << u"{'name':'A','savedAt':'2026-03-11','blocks':{}}"_qs;
    }

    void unreadableRecords()
    {
        QFETCH(QString, text);
        // The text goes through the same quote swap before parsing.
        QVERIFY_THROWS_EXCEPTION(ContentError,
                                 SavedProgram::fromJson(Json::parse(json(text.toUtf8().constData()))));
    }

    void missingBlocksReadAsEmpty_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("absent") << u"{'name':'A','savedAt':'2026-03-11T14:05:09.120'}"_qs;
        // Absent and null blocks both read as an empty array.
        QTest::newRow("null") << u"{'name':'A','savedAt':'2026-03-11T14:05:09.120','blocks':null}"_qs;
    }

    void missingBlocksReadAsEmpty()
    {
        QFETCH(QString, text);
        const SavedProgram program = SavedProgram::fromJson(Json::parse(json(text.toUtf8().constData())));
        QVERIFY(program.blocks.is_array());
        QVERIFY(program.blocks.empty());
    }

    void nothingStoredListsNothing()
    {
        QVERIFY(waitTask(SavedProgramKeeper::list()).empty());
        // An empty stored text also lists as nothing.
        store("");
        QVERIFY(waitTask(SavedProgramKeeper::list()).empty());
    }

    void savingAgainReplacesAndMovesToTheEnd()
    {
        waitTask(SavedProgramKeeper::save(u"A"_qs, blocksNamed("uno")));
        waitTask(SavedProgramKeeper::save(u"B"_qs, blocksNamed("dos")));
        // The clock's third reading, start + 2 s, stamps this save.
        waitTask(SavedProgramKeeper::save(u"A"_qs, blocksNamed("tres")));

        const std::vector<SavedProgram> programs = waitTask(SavedProgramKeeper::list());
        // list orders newest first, so A, saved at +2 s, comes before B at +1 s, even though the
        // store holds B first.
        QCOMPARE(names(programs), (QStringList{u"A"_qs, u"B"_qs}));
        QCOMPARE(programs[0].blocks.dump(), blocksNamed("tres").dump());
        QCOMPARE(programs[0].savedAt, QDateTime(QDate(2026, 3, 11), QTime(14, 5, 11, 120)));

        // Stored compact, B first and the one saved last at the end, block keys in their order.
        const std::string expected =
            "[" + SavedProgram{u"B"_qs, QDateTime(QDate(2026, 3, 11), QTime(14, 5, 10, 120)), blocksNamed("dos")}.toJson().dump()
            + "," + programs[0].toJson().dump() + "]";
        QCOMPARE(storedText(), std::optional<QString>(QString::fromStdString(expected)));
    }

    // Saving what list could never read back would lose the program without a word.
    void blocksThatAreNotAListAreRefused()
    {
        waitTask(SavedProgramKeeper::save(u"A"_qs, blocksNamed("uno")));
        const std::optional<QString> before = storedText();
        // An object as blocks throws before anything is written, so the stored text is unchanged.
        QVERIFY_THROWS_EXCEPTION(ContentError, waitTask(SavedProgramKeeper::save(u"A"_qs, Json::object())));
        QCOMPARE(storedText(), before);
        // A null Json is accepted and saved as an empty list; B is newest, so it is front().
        waitTask(SavedProgramKeeper::save(u"B"_qs, Json()));
        QVERIFY(waitTask(SavedProgramKeeper::list()).front().blocks.is_array());
    }

    void namesCompareExactly()
    {
        // Names differing only in case or by a trailing space are separate programs; the list
        // shows the newest first.
        waitTask(SavedProgramKeeper::save(u"A"_qs, Json::array()));
        waitTask(SavedProgramKeeper::save(u"a"_qs, Json::array()));
        waitTask(SavedProgramKeeper::save(u"A "_qs, Json::array()));
        QCOMPARE(names(waitTask(SavedProgramKeeper::list())), (QStringList{u"A "_qs, u"a"_qs, u"A"_qs}));
        // remove drops only the exact match.
        waitTask(SavedProgramKeeper::remove(u"a"_qs));
        QCOMPARE(names(waitTask(SavedProgramKeeper::list())), (QStringList{u"A "_qs, u"A"_qs}));
    }

    void removingAnUnknownNameRewritesTheSameList()
    {
        waitTask(SavedProgramKeeper::save(u"A"_qs, blocksNamed("uno")));
        waitTask(SavedProgramKeeper::save(u"B"_qs, blocksNamed("dos")));
        waitTask(SavedProgramKeeper::remove(u"B"_qs));
        const std::optional<QString> before = storedText();
        // Removing a name that is absent leaves the stored text identical.
        waitTask(SavedProgramKeeper::remove(u"Z"_qs));
        QCOMPARE(storedText(), before);
        QCOMPARE(names(waitTask(SavedProgramKeeper::list())), QStringList{u"A"_qs});
    }

    // Sorting compares instants, not texts: 12:00+05:00 is earlier than 08:00Z.
    void listSortsByInstant()
    {
        store("[{'name':'lejos','savedAt':'2026-03-11T12:00:00+05:00'},"
              "{'name':'cerca','savedAt':'2026-03-11T08:00:00Z'},"
              "{'name':'antes','savedAt':'2026-03-10T23:59:59.999Z'}]");
        // cerca is 08:00 UTC, lejos is 07:00 UTC and antes is the day before, so newest first
        // gives this order.
        QCOMPARE(names(waitTask(SavedProgramKeeper::list())), (QStringList{u"cerca"_qs, u"lejos"_qs, u"antes"_qs}));
    }

    // One bad element must not hide the others, and rewrites keep it as it was.
    void badElementIsSkippedAndKept()
    {
        store("[{'name':'roto','savedAt':'ayer','blocks':[{'x':1}]},"
              "{'name':'bueno','savedAt':'2026-03-11T10:00:00.000'},"
              "42]");
        // Two warnings are expected, one for the record with an unreadable date and one for the
        // bare number.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"omitido"_qs));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"omitido"_qs));
        QCOMPARE(names(waitTask(SavedProgramKeeper::list())), QStringList{u"bueno"_qs});

        // After the rewrites the readable records come first, and the unreadable ones follow in
        // their first order with their text unchanged. Removing roto changes nothing, since only
        // readable records are matched by name.
        waitTask(SavedProgramKeeper::save(u"nuevo"_qs, Json::array()));
        waitTask(SavedProgramKeeper::remove(u"bueno"_qs));
        waitTask(SavedProgramKeeper::remove(u"roto"_qs));
        const Json stored = Json::parse(storedText()->toStdString());
        QCOMPARE(stored.size(), 3u);
        QCOMPARE(stored[0]["name"].get<std::string>(), std::string("nuevo"));
        QCOMPARE(stored[1].dump(), json("{'name':'roto','savedAt':'ayer','blocks':[{'x':1}]}"));
        QCOMPARE(stored[2].dump(), std::string("42"));
    }

    void undecodableListFailsAndStaysAsItWas_data()
    {
        QTest::addColumn<QString>("text");
        // Text that does not parse, or parses but is not a list, makes list, save and remove all
        // throw without overwriting it.
        QTest::newRow("not JSON") << u"[{'name':"_qs;
        QTest::newRow("not a list") << u"{'name':'A','savedAt':'2026-03-11'}"_qs;
    }

    void undecodableListFailsAndStaysAsItWas()
    {
        QFETCH(QString, text);
        store(text.toUtf8().constData());
        const std::optional<QString> before = storedText();
        QVERIFY_THROWS_EXCEPTION(ContentError, waitTask(SavedProgramKeeper::list()));
        QVERIFY_THROWS_EXCEPTION(ContentError, waitTask(SavedProgramKeeper::save(u"A"_qs, Json::array())));
        QVERIFY_THROWS_EXCEPTION(ContentError, waitTask(SavedProgramKeeper::remove(u"A"_qs)));
        QCOMPARE(storedText(), before);
    }

    void failingStoreFailsTheSave()
    {
        // A plain file named blocker makes blocker/settings.json impossible to create, so every
        // write fails.
        QFile blocker(m_folder->filePath(u"blocker"_qs));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        // Swaps the file behind the shared store in the middle of the test.
        m_services->openSettings(m_folder->filePath(u"blocker/settings.json"_qs));
        QVERIFY_THROWS_EXCEPTION(zemarill::SettingsWriteError,
                                 waitTask(SavedProgramKeeper::save(u"A"_qs, Json::array())));
        QVERIFY_THROWS_EXCEPTION(zemarill::SettingsWriteError, waitTask(SavedProgramKeeper::remove(u"A"_qs)));
        // The flag setters raise the same write error.
        QVERIFY_THROWS_EXCEPTION(zemarill::SettingsWriteError, waitTask(zemarill::OnboardingKeeper::markTourSeen()));
    }

    void flagsStartUnseenAndStaySeen()
    {
        using zemarill::OnboardingKeeper;
        using zemarill::StoryIntroKeeper;
        QVERIFY(!waitTask(OnboardingKeeper::hasSeenTour()));
        QVERIFY(!waitTask(OnboardingKeeper::hasSeenVorHintGuide()));
        QVERIFY(!waitTask(StoryIntroKeeper::hasSeen()));

        waitTask(OnboardingKeeper::markTourSeen());
        waitTask(OnboardingKeeper::markLevelZeroSeen());
        QVERIFY(waitTask(OnboardingKeeper::hasSeenTour()));
        QVERIFY(!waitTask(OnboardingKeeper::hasSeenVorHintGuide()));
        QVERIFY(!waitTask(StoryIntroKeeper::hasSeen()));
        waitTask(OnboardingKeeper::markVorHintGuideSeen());
        waitTask(StoryIntroKeeper::markSeen());

        // On disk under their own keys, as booleans: a fresh store over the same file sees them.
        const SettingsStore reopened(SettingsStore::shared().filePath());
        // The level-zero flag is checked on disk, though no getter for it is called above.
        for (const char *flag : {"zemarill_seen_onboarding_tour", "zemarill_seen_onboarding_level_zero",
                                 "zemarill_seen_vor_hint_guide", "zemarill_seen_story_intro"})
            QCOMPARE(reopened.getBool(QString::fromLatin1(flag)), std::optional<bool>(true));
    }

    // Nothing is cached: each question reads whichever store is in place now.
    void flagsAreReadFreshEachTime()
    {
        using zemarill::OnboardingKeeper;
        QVERIFY(!waitTask(OnboardingKeeper::hasSeenTour()));
        QVERIFY(SettingsStore::shared().setBool(u"zemarill_seen_onboarding_tour"_qs, true));
        QVERIFY(waitTask(OnboardingKeeper::hasSeenTour()));
        // After switching files the flag reads false again, so nothing was held in memory.
        m_services->openSettings(m_folder->filePath(u"other.json"_qs));
        QVERIFY(!waitTask(OnboardingKeeper::hasSeenTour()));
        // A text value under the flag key reads as unseen; only a boolean true counts.
        QVERIFY(SettingsStore::shared().setString(u"zemarill_seen_onboarding_tour"_qs, u"yes"_qs));
        QVERIFY2(!waitTask(OnboardingKeeper::hasSeenTour()), "a text is not a yes");
    }

private:
    std::unique_ptr<QTemporaryDir> m_folder;
    // Owns the services for one test; the clock lambda captures this to reach m_tick.
    std::unique_ptr<zemarill::ServiceContext> m_services;
    // Seconds added to the clock's fixed start; each clock call reads it and then advances it.
    int m_tick = 0;
};

QTEST_GUILESS_MAIN(TestSavedPrograms)
#include "test_saved_programs.moc"
