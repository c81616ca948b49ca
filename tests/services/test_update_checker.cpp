/*
 * Tests UpdateChecker against a LocalHttpServer that answers with a canned response set per test.
 * Each test calls check(), waits for it through waitTask, then compares the optional UpdateInfo
 * and the requests the server logged. initTestCase builds a ServiceContext over a settings file in
 * a temporary folder, which ignoreVersion writes to. init points the checker's static site and
 * deadline back at the test setup before every test. The tests cover version comparison, status
 * codes, manifest shape, download URL schemes, character sets, the body size limit, deadlines, and
 * sites that must send nothing.
 */
#include "services/update_checker.h"

#include "services/service_context.h"
#include "services/settings_store.h"
#include "services/settings_write.h"
#include "version.h"

#include "local_http_server.h"
#include "wait_task.h"

#include <QCoroTask>
#include <QTemporaryDir>
#include <QtTest>

using namespace std::chrono_literals;
using zemarill::SettingsStore;
using zemarill::UpdateChecker;
using zemarill::UpdateInfo;
using zemarill::testing::CannedResponse;
using zemarill::testing::LocalHttpServer;
using zemarill::testing::waitTask;

// Needed so QTest::addColumn and QFETCH can carry std::optional<QString>.
Q_DECLARE_METATYPE(std::optional<QString>)

namespace {

// A version above whatever the build runs.
const QByteArray newer = "999.0.0";

// JSON written with single quotes for legibility.
QByteArray json(const char *text)
{
    // Every single quote becomes a double quote, so the text cannot contain a literal apostrophe.
    return QByteArray(text).replace('\'', '"');
}

QByteArray manifest(const QByteArray &version, const QByteArray &extra = {})
{
    // The extra part must begin with a comma. For example, json(",'notes':null") gives
    // {"version":"<v>","url":"…","notes":null}.
    return json("{'version':'") + version + json("','url':'https://example.org/descargas'") + extra + "}";
}

std::optional<UpdateInfo> check()
{
    // Spins the event loop until the check finishes and rethrows anything it threw.
    return waitTask(UpdateChecker::check());
}

} // namespace

class TestUpdateChecker : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        QVERIFY(m_folder.isValid());
        // m_services is an optional so that it is built only after the folder is known to be
        // valid, and so that it can be destroyed in cleanupTestCase.
        m_services.emplace(zemarill::ServiceSetup{.settingsFile = settingsPath()});
    }

    void init()
    {
        // The site and deadline are static and some tests change them, so they are reset before
        // each test.
        UpdateChecker::setSite(m_server.site());
        UpdateChecker::setDeadline(0ms);
    }

    void cleanupTestCase()
    {
        // The site is cleared before the services are destroyed.
        UpdateChecker::setSite(QString());
        m_services.reset();
    }

    void isNewer_data()
    {
        QTest::addColumn<QString>("remote");
        QTest::addColumn<QString>("running");
        QTest::addColumn<bool>("expected");
        QTest::newRow("trailing zero part") << "1.2" << "1.2.0" << false;
        QTest::newRow("numeric, not textual") << "1.10" << "1.9" << true;
        QTest::newRow("suffix counts 0") << "1.2.3-beta" << "1.2.2" << false;
        QTest::newRow("older") << "0.1.7" << "0.1.8" << false;
        QTest::newRow("equal") << "0.1.8" << "0.1.8" << false;
        QTest::newRow("longer and newer") << "0.1.8.1" << "0.1.8" << true;
        QTest::newRow("leading zeros") << "01.002" << "1.2" << false;
        QTest::newRow("signs") << "1.+2" << "1.-3" << true;
        QTest::newRow("negative below zero") << "1.-1" << "1" << false;
        QTest::newRow("minus zero is zero") << "1.-0" << "1.0" << false;
        QTest::newRow("beyond 64 bits") << "1.99999999999999999999" << "1.18446744073709551615" << true;
        QTest::newRow("prefix letter counts 0") << "v2.0" << "1.0" << false;
        QTest::newRow("empty parts") << "1..2" << "1.0.1" << true;
        QTest::newRow("empty text") << "" << "0" << false;
    }

    void isNewer()
    {
        QFETCH(QString, remote);
        QFETCH(QString, running);
        QFETCH(bool, expected);
        // isNewer is static and sends no request.
        QCOMPARE(UpdateChecker::isNewer(remote, running), expected);
    }

    void answers_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("offered");
        QTest::addColumn<std::optional<QString>>("notes");

        const std::optional<QString> none;
        // Lets the "same version" row use whatever version this build reports.
        const QByteArray running = UpdateChecker::runningVersion().toUtf8();
        QTest::newRow("newer, with notes") << 200 << QByteArray("application/json")
            << manifest(newer, json(",'notes':'<b>Nuevos</b> retos','extra':[1]")) << true
            << std::optional<QString>(u"<b>Nuevos</b> retos"_qs);
        QTest::newRow("newer, no notes") << 200 << QByteArray("application/json") << manifest(newer) << true << none;
        QTest::newRow("newer, null notes") << 200 << QByteArray("application/json")
            << manifest(newer, json(",'notes':null")) << true << none;
        QTest::newRow("same version") << 200 << QByteArray("application/json") << manifest(running) << false << none;
        QTest::newRow("older version") << 200 << QByteArray("application/json") << manifest("0.0.1") << false << none;
        // A non-200 status offers nothing, even when the body is a valid manifest.
        QTest::newRow("not found") << 404 << QByteArray("application/json") << manifest(newer) << false << none;
        QTest::newRow("server error") << 500 << QByteArray("application/json") << manifest(newer) << false << none;
        QTest::newRow("bad JSON") << 200 << QByteArray("application/json") << json("{'version':'9.0.0',")
            << false << none;
        QTest::newRow("not an object") << 200 << QByteArray("application/json") << QByteArray("[\"999.0.0\"]")
            << false << none;
        QTest::newRow("missing url") << 200 << QByteArray("application/json")
            << json("{'version':'999.0.0'}") << false << none;
        QTest::newRow("missing version") << 200 << QByteArray("application/json")
            << json("{'url':'https://example.org/'}") << false << none;
        QTest::newRow("version is a number") << 200 << QByteArray("application/json")
            << json("{'version':999,'url':'https://example.org/'}") << false << none;
        QTest::newRow("null version") << 200 << QByteArray("application/json")
            << json("{'version':null,'url':'https://example.org/'}") << false << none;
        QTest::newRow("url is a number") << 200 << QByteArray("application/json")
            << json("{'version':'999.0.0','url':7}") << false << none;
        // Notes of the wrong type reject the whole manifest, while null notes count as absent.
        QTest::newRow("notes is a list") << 200 << QByteArray("application/json")
            << manifest(newer, json(",'notes':['a']")) << false << none;

        // The download address is opened in a browser: only HTTPS, or the local test server.
        QTest::newRow("plain http url") << 200 << QByteArray("application/json")
            << json("{'version':'999.0.0','url':'http://example.org/d'}") << false << none;
        QTest::newRow("script url") << 200 << QByteArray("application/json")
            << json("{'version':'999.0.0','url':'javascript:alert(1)'}") << false << none;
        QTest::newRow("file url") << 200 << QByteArray("application/json")
            << json("{'version':'999.0.0','url':'file:///etc/passwd'}") << false << none;
        QTest::newRow("relative url") << 200 << QByteArray("application/json")
            << json("{'version':'999.0.0','url':'/descargas'}") << false << none;
        // Plain http passes only for the loopback address.
        QTest::newRow("local http url") << 200 << QByteArray("application/json")
            << json("{'version':'999.0.0','url':'http://127.0.0.1/d'}") << true << none;

        // Character sets: "é" sent as UTF-8 (C3 A9) or Latin-1 (E9).
        const QByteArray utf8Notes = manifest(newer, json(",'notes':'caf\xC3\xA9'"));
        const QByteArray latin1Notes = manifest(newer, json(",'notes':'caf\xE9'"));
        const std::optional<QString> cafe(u"café"_qs);
        QTest::newRow("json defaults to UTF-8") << 200 << QByteArray("application/json") << utf8Notes << true << cafe;
        QTest::newRow("other types default to Latin-1") << 200 << QByteArray("text/plain") << latin1Notes << true
                                                        << cafe;
        // With no content type at all, the body is read as Latin-1.
        QTest::newRow("no content type is Latin-1") << 200 << QByteArray() << latin1Notes << true << cafe;
        QTest::newRow("named charset wins") << 200 << QByteArray("application/json; charset=\"ISO-8859-1\"")
                                            << latin1Notes << true << cafe;
        QTest::newRow("named UTF-8 on text") << 200 << QByteArray("text/plain;charset=UTF-8") << utf8Notes << true
                                             << cafe;
        // A charset the checker does not recognize falls back to Latin-1.
        QTest::newRow("unknown charset is Latin-1") << 200 << QByteArray("application/json; charset=x-nada")
                                                    << latin1Notes << true << cafe;
    }

    void answers()
    {
        QFETCH(int, status);
        QFETCH(QByteArray, contentType);
        QFETCH(QByteArray, body);
        QFETCH(bool, offered);
        QFETCH(std::optional<QString>, notes);

        m_server.setResponse({.status = status, .contentType = contentType, .body = body});
        const qsizetype before = m_server.requests().size();
        const std::optional<UpdateInfo> info = check();

        // Every check sends exactly one request, including checks whose answer is rejected.
        QCOMPARE(m_server.requests().size(), before + 1);
        QCOMPARE(m_server.requests().last(), QByteArray("GET /version.json HTTP/1.1"));
        QCOMPARE(info.has_value(), offered);
        if (info) {
            // Every row that is offered uses the newer manifest, so the version is always compared
            // with that one.
            QCOMPARE(info->version, QString::fromLatin1(newer));
            QCOMPARE(info->notes, notes);
        }
    }

    void offersTheManifestsAddress()
    {
        m_server.setResponse({.body = manifest(newer)});
        const std::optional<UpdateInfo> info = check();
        QVERIFY(info);
        // The manifest's url reaches UpdateInfo unchanged.
        QCOMPARE(info->url, u"https://example.org/descargas"_qs);
    }

    void oversizedBodyAnswersNothing_data()
    {
        QTest::addColumn<bool>("sendLength");
        QTest::newRow("announced length") << true;
        QTest::newRow("streamed until close") << false;
    }

    void oversizedBodyAnswersNothing()
    {
        QFETCH(bool, sendLength);
        // A valid manifest padded past 64 KiB with white space.
        QByteArray body = manifest(newer);
        // The body is the manifest plus 65536 spaces. It is rejected both when its length is
        // announced and when it is streamed until the connection closes.
        body.append(QByteArray(64 * 1024, ' '));
        m_server.setResponse({.body = body, .sendLength = sendLength});
        QVERIFY(!check());

        // Trailing white space keeps the JSON valid. A manifest of n bytes followed by 65536 − n
        // spaces is exactly 64 KiB and is accepted.
        body.truncate(64 * 1024);
        m_server.setResponse({.body = body, .sendLength = sendLength});
        QVERIFY2(check(), "exactly 64 KiB is still read");
    }

    void ignoredVersionIsSkippedUntilANewerOne()
    {
        waitTask(UpdateChecker::ignoreVersion(u"998.0.0"_qs));
        // Only the most recent ignore counts, so 999.0.0 is the one skipped.
        waitTask(UpdateChecker::ignoreVersion(QString::fromLatin1(newer)));
        m_server.setResponse({.body = manifest(newer)});
        QVERIFY(!check());

        // A version above the ignored one is offered again.
        m_server.setResponse({.body = manifest("999.0.1")});
        const std::optional<UpdateInfo> info = check();
        QVERIFY(info);
        QCOMPARE(info->version, u"999.0.1"_qs);

        waitTask(UpdateChecker::ignoreVersion(u"998.0.0"_qs));
        m_server.setResponse({.body = manifest(newer)});
        QVERIFY2(check(), "a later ignore replaces the earlier one");
        // A fresh SettingsStore on the same file reads the stored value, which shows that the
        // ignore was written to the file.
        QCOMPARE(SettingsStore(settingsPath()).getString(u"zemarill_update_ignored_version"_qs),
                 std::optional<QString>(u"998.0.0"_qs));
    }

    void ignoringFailsWhenTheStoreCannotWrite()
    {
        // A plain file where the store's folder should be: every write fails, even as root.
        QFile blocker(m_folder.filePath(u"blocker"_qs));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();
        // The folder path runs through a plain file, so creating the store's folder cannot
        // succeed.
        m_services->openSettings(m_folder.filePath(u"blocker/settings.json"_qs));
        // waitTask rethrows the SettingsWriteError that ignoreVersion raised.
        QVERIFY_THROWS_EXCEPTION(zemarill::SettingsWriteError,
                                 waitTask(UpdateChecker::ignoreVersion(u"1.0.0"_qs)));
        // Restores the real store for the tests that follow.
        m_services->openSettings(settingsPath());
    }

    void slowButInTimeIsOffered()
    {
        UpdateChecker::setDeadline(3s);
        // A 300 ms delay fits well inside the 3 s deadline.
        m_server.setResponse({.body = manifest(newer), .delay = 300ms});
        QVERIFY(check());
    }

    // The deadline covers the whole exchange, not only silence: a server that keeps
    // sending a byte at a time still runs out of time.
    void drippingBodyMissesTheDeadline()
    {
        UpdateChecker::setDeadline(600ms);
        // The manifest is about 59 bytes. At 40 ms a byte it takes roughly 2.4 s, well past 600
        // ms, although the server is never silent for more than 40 ms.
        m_server.setResponse({.body = manifest(newer), .drip = 40ms});
        QVERIFY(!check());
    }

    void replyAfterSixSecondsAnswersNothing()
    {
        // The deadline here is the one init sets.
        m_server.setResponse({.body = manifest(newer), .delay = 6s});
        QVERIFY(!check());
    }

    void unsafeOrMissingSiteSendsNothing_data()
    {
        QTest::addColumn<QString>("site");
        // localhost reaches the test server, so a request would be seen if one were made.
        QTest::newRow("plain http off the loopback address")
            << QStringLiteral("http://localhost:%1").arg(m_server.port());
        // "::" cannot be parsed as a site address.
        QTest::newRow("not an address") << u"::"_qs;
    }

    void unsafeOrMissingSiteSendsNothing()
    {
        QFETCH(QString, site);
        UpdateChecker::setSite(site);
        m_server.setResponse({.body = manifest(newer)});
        const qsizetype before = m_server.requests().size();
        QVERIFY(!check());
        // The wait gives a late request time to arrive before the count is compared.
        QTest::qWait(100);
        QCOMPARE(m_server.requests().size(), before);
    }

    void noSiteInTheBuildSendsNothing()
    {
        // version.h supplies the build's site. When it is empty, clearing the test site leaves no
        // address to ask.
        if (!zemarill::updateSite.empty())
            QSKIP("this build names a web site");
        UpdateChecker::setSite(QString());
        QVERIFY(!check());
    }

private:
    QString settingsPath() const { return m_folder.filePath(u"settings.json"_qs); }

    // Members are destroyed in reverse order: the server first, then the services, then the folder
    // holding their settings file.
    QTemporaryDir m_folder;
    std::optional<zemarill::ServiceContext> m_services;
    LocalHttpServer m_server;
};

// Runs the tests with a QCoreApplication and no GUI. The moc include is needed because the
// Q_OBJECT class is defined in this .cpp file.
QTEST_GUILESS_MAIN(TestUpdateChecker)
#include "test_update_checker.moc"
