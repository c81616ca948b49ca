/*
 * Drives AudioManager against a fake backend whose players log every volume, stop and asset change
 * with a virtual-clock time, so fades, ducking and effect pools are checked step by step without
 * real sound or real waiting. Each test builds a Rig, which writes any stored settings before the
 * SettingsStore opens, gives the fake backend its asset lengths and hands the manager a getter for
 * that store. Tests start a manager call, advance the virtual clock and then read the event log,
 * often only from a mark taken part-way through. Rig's destructor waits for the store's pending
 * writes while the manager still exists.
 */
#include "fake_audio.h"
#include "keeper_fixture.h"

#include "services/audio_manager.h"
#include "services/note_synth.h"
#include "services/settings_store.h"

#include <QDeadlineTimer>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <limits>

using namespace zemarill;
using namespace zemarill::testing;
using namespace std::chrono;
using Duration = std::optional<milliseconds>;

namespace {

// Ids under which the fake backend hands out the two music players and the note player; the tests
// show the first track started lands on playerB and the next one on playerA.
constexpr int playerA = 0;
constexpr int playerB = 1;
constexpr int notePlayer = 2;

// Leaves out empty until the task resolves, so a test can tell "not done yet" from "done with no
// length", which is an empty Duration inside a filled optional.
QCoro::Task<> keep(QCoro::Task<Duration> task, std::optional<Duration> &out)
{
    out = co_await std::move(task);
}

// Same as keep for a bool task; Rig::waitFor polls the optional this fills.
QCoro::Task<> keepResult(QCoro::Task<bool> task, std::optional<bool> &out)
{
    out = co_await std::move(task);
}

// done turns true only once the awaited task has resumed this coroutine, so a test can check that
// a wait has not ended early.
QCoro::Task<> markDone(QCoro::Task<> task, bool &done)
{
    co_await std::move(task);
    done = true;
}

// A manager on fake players, a virtual clock and a store in a temporary folder.
struct Rig {
    // Stored settings go into the file before the store is made, because the store is built over
    // that path; an empty argument leaves no file at all. Each music asset gets its own length,
    // which playMusic reports back, and every effect gets a 300 ms sound.
    explicit Rig(const QByteArray &storedSettings = {})
    {
        if (!storedSettings.isEmpty()) {
            QFile file(storePath());
            file.open(QIODevice::WriteOnly);
            file.write(storedSettings);
        }
        // The store must exist before the manager, whose getter dereferences store on each call.
        store = std::make_unique<SettingsStore>(storePath());
        auto fake = std::make_unique<FakeBackend>();
        backend = fake.get();
        backend->assets = {
            {musicAsset(MusicTrack::menu), 60000ms},
            {musicAsset(MusicTrack::focus), 50000ms},
            {musicAsset(MusicTrack::reto), 4000ms},
            {musicAsset(MusicTrack::tension), 45000ms},
        };
        for (const Sfx effect : allSfx)
            backend->assets[sfxAsset(effect)] = 300ms;
        // fake is moved into the manager; backend keeps a non-owning pointer for the test to
        // inspect.
        manager = std::make_unique<AudioManager>(std::move(fake), [this]() -> SettingsStore & { return *store; });
    }

    // The store's writes run on its own thread and must end before it goes.
    ~Rig()
    {
        // A test that reset the manager itself has already waited, so there is nothing left to
        // wait on.
        if (manager)
            QVERIFY(waitFor(manager->settingsWritten()));
    }

    // Pumps the event loop in 10 ms slices for at most ten seconds until the task answers; a
    // timeout returns false, as does a write that reported false.
    static bool waitFor(QCoro::Task<bool> task)
    {
        std::optional<bool> written;
        auto waiting = keepResult(std::move(task), written);
        QDeadlineTimer deadline(10s);
        while (!written && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QCoreApplication::processEvents();   // earlier writes report after the last one
        return written.value_or(false);
    }

    QString storePath() const { return dir.filePath(QStringLiteral("settings.json")); }
    VirtualClock &clock() const { return backend->clock; }
    // Dereferences what the backend returns without a check, so only ids the backend has created
    // may be asked for.
    FakePlayer &player(int id) const { return *backend->player(id); }
    // Where the event log stands now, to read only what follows.
    std::size_t mark() const { return backend->events.size(); }
    // Collects, in log order, the volumes set on one player from index since onward; with mark()
    // this reads only what happened after a given moment.
    std::vector<double> volumes(int id, std::size_t since = 0) const
    {
        std::vector<double> out;
        for (std::size_t i = since; i < backend->events.size(); ++i)
            if (backend->events[i].player == id && backend->events[i].what == QStringLiteral("volume"))
                out.push_back(backend->events[i].value);
        return out;
    }

    // Plays a track and lets its fade finish.
    void settleOn(MusicTrack track)
    {
        auto task = manager->playMusic(track);
        // fadeStepTime * fadeSteps is one full fade; the tests below show 12 steps of 50 ms, so
        // 600 ms.
        clock().advance(AudioManager::fadeStepTime * AudioManager::fadeSteps);
        // Fails the test if the fade has not finished by then.
        QVERIFY(task.isReady());
    }

    QTemporaryDir dir;
    std::unique_ptr<SettingsStore> store;
    FakeBackend *backend = nullptr;
    std::unique_ptr<AudioManager> manager;
};

// Expected volumes of one fade after its silent start: up gives level·i/12 for i = 1..12, down
// gives level·(1 − i/12). With level 0.6, up runs 0.05, 0.10, … 0.6 and down runs 0.55, 0.50, …
// 0.0.
std::vector<double> ramp(double level, bool up)
{
    std::vector<double> out;
    for (int i = 1; i <= 12; ++i)
        out.push_back(level * (up ? i / 12.0 : 1.0 - i / 12.0));
    return out;
}

// Compares sizes first, then each value; 1.0 is added to both sides because qFuzzyCompare cannot
// match a value against exactly 0.0, which every down ramp ends on. Reports the first differing
// index.
void compareVolumes(const std::vector<double> &actual, const std::vector<double> &expected)
{
    QCOMPARE(actual.size(), expected.size());
    for (std::size_t i = 0; i < actual.size(); ++i)
        if (!qFuzzyCompare(1.0 + actual[i], 1.0 + expected[i]))
            QFAIL(qPrintable(QStringLiteral("volume %1: %2, expected %3").arg(i).arg(actual[i]).arg(expected[i])));
}

} // namespace

class TestAudioManager : public QObject {
    Q_OBJECT
private slots:
    // The first track goes onto playerB and its task only completes at 600 ms, yielding the
    // asset's 60000 ms length; until then the outgoing playerA must not be stopped. 0.6 is the
    // default music volume.
    void crossFadeInTwelveSteps()
    {
        Rig rig;
        std::optional<Duration> result;
        auto task = keep(rig.manager->playMusic(MusicTrack::menu), result);

        FakePlayer &in = rig.player(playerB);
        QCOMPARE(in.asset, musicAsset(MusicTrack::menu));
        QVERIFY(in.playing && in.looping && rig.player(playerA).looping);
        rig.clock().advance(599ms);
        QVERIFY(!result);
        QVERIFY(rig.backend->eventsOf(playerA, QStringLiteral("stop")).empty());
        rig.clock().advance(1ms);
        QCOMPARE(*result, Duration(60000ms));

        // Silent start, then 12 steps 50 ms apart; the outgoing player stops at 600 ms.
        auto inVolumes = rig.volumes(playerB);
        // The incoming player is set to 0.0 before it starts, one event ahead of its twelve ramp
        // steps.
        QCOMPARE(inVolumes.front(), 0.0);
        inVolumes.erase(inVolumes.begin());
        compareVolumes(inVolumes, ramp(0.6, true));
        compareVolumes(rig.volumes(playerA), ramp(0.6, false));
        const auto steps = rig.backend->eventsOf(playerA, QStringLiteral("volume"));
        // Steps sit at 0, 50, … 550 ms, so the last one lands 50 ms before the stop.
        for (int i = 0; i < 12; ++i)
            QCOMPARE(steps[i].at, microseconds(i * 50ms));
        QCOMPARE(rig.backend->eventsOf(playerA, QStringLiteral("stop")).back().at, microseconds(600ms));
        QVERIFY(!rig.manager->isDucked());
        QCOMPARE(rig.manager->currentTrack(), MusicTrack::menu);
    }

    // A second request for the track already playing answers at once with its length and logs
    // nothing: result is filled without any clock advance.
    void sameTrackAgainChangesNothing()
    {
        Rig rig;
        rig.settleOn(MusicTrack::menu);
        const auto before = rig.backend->events.size();
        std::optional<Duration> result;
        auto task = keep(rig.manager->playMusic(MusicTrack::menu), result);
        QCOMPARE(*result, Duration(60000ms));
        QCOMPARE(rig.backend->events.size(), before);
    }

    // Both times fall inside the first 600 ms fade.
    void newerChangeTakesOver_data()
    {
        QTest::addColumn<int>("secondAtMs");
        QTest::newRow("100 ms apart") << 100;
        // During the first fade's last wait: the first must not stop the player the second now uses.
        QTest::newRow("in the last step") << 575;
    }

    void newerChangeTakesOver()
    {
        QFETCH(int, secondAtMs);
        const microseconds second = milliseconds(secondAtMs);
        Rig rig;
        std::optional<Duration> first;
        // The first change puts menu on playerB, so the second loads focus into playerA.
        auto firstTask = keep(rig.manager->playMusic(MusicTrack::menu), first);
        rig.clock().advance(second);
        const auto since = rig.mark();
        std::optional<Duration> latest;
        auto secondTask = keep(rig.manager->playMusic(MusicTrack::focus), latest);

        QCOMPARE(rig.player(playerA).asset, musicAsset(MusicTrack::focus));
        // Just one 50 ms step later the first task has ended.
        rig.clock().advance(50ms);
        QCOMPARE(*first, Duration(60000ms));   // stopped fading at its next step
        rig.clock().advance(2s);
        QCOMPARE(*latest, Duration(50000ms));

        // The second fade alone drives both players from its start: in to full, out to silence.
        auto inVolumes = rig.volumes(playerA, since);
        inVolumes.erase(inVolumes.begin());
        compareVolumes(inVolumes, ramp(0.6, true));
        compareVolumes(rig.volumes(playerB, since), ramp(0.6, false));
        QVERIFY(rig.player(playerA).playing);
        // playerA may have been stopped only before the second change, never by the first fade
        // finishing afterwards.
        QVERIFY(rig.backend->eventsOf(playerA, QStringLiteral("stop")).empty()
                || rig.backend->eventsOf(playerA, QStringLiteral("stop")).back().at < second);
        QVERIFY(!rig.player(playerB).playing);
        // The old player stops 600 ms after the second change began, not after the first one.
        QCOMPARE(rig.backend->eventsOf(playerB, QStringLiteral("stop")).back().at, second + 600ms);
    }

    // At 200 ms the steps at 0 to 200 ms have run; muting sets both players to 0.0 at once, and
    // the 7 steps left of 12 keep writing 0.0, so playerA logs 1 + 7 volumes.
    void mutingOrVolumeDuringFadeHolds()
    {
        Rig rig;
        auto task = rig.manager->playMusic(MusicTrack::menu);
        rig.clock().advance(200ms);   // five steps done
        const auto mutedAt = rig.mark();
        rig.manager->setMusicMuted(true);
        rig.clock().advance(1s);
        for (const int id : {playerA, playerB})
            for (const double v : rig.volumes(id, mutedAt))
                QCOMPARE(v, 0.0);
        QCOMPARE(rig.volumes(playerA, mutedAt).size(), 1u + 7u);   // at once, then every later step

        // Unmuting after the fade has finished brings the playing player straight back to the 0.6
        // level.
        rig.manager->setMusicMuted(false);
        QCOMPARE(rig.player(playerB).volume, 0.6);

        // A new volume during the next fade is what its remaining steps aim at.
        auto next = rig.manager->playMusic(MusicTrack::focus);
        // focus loads onto playerA; after six of twelve steps both players sit at half, so setting
        // 0.3 puts each at 0.3·6/12 = 0.15 and the remaining steps head for 0.3.
        rig.clock().advance(250ms);   // six steps done
        rig.manager->setMusicVolume(0.3);
        QCOMPARE(rig.player(playerA).volume, 0.3 * 6 / 12);
        QCOMPARE(rig.player(playerB).volume, 0.3 * 6 / 12);
        rig.clock().advance(1s);
        QCOMPARE(rig.player(playerA).volume, 0.3);
    }

    void mutedFadeIsSilent()
    {
        // Music starts muted from the stored settings; the outgoing playerA still logs all 12
        // steps, and every volume on either player is 0.0.
        Rig rig(R"({"store.zemarill_music_muted": true})");
        auto task = rig.manager->playMusic(MusicTrack::menu);
        rig.clock().advance(1s);
        QCOMPARE(rig.volumes(playerA).size(), 12u);
        for (const int id : {playerA, playerB})
            for (const double v : rig.volumes(id))
                QCOMPARE(v, 0.0);
    }

    // With the tension asset removed the change fails and yields an empty Duration, yet the old
    // menu player still fades to 0.0 and stops.
    void failedTrackStillSilencesTheOldOne()
    {
        Rig rig;
        rig.settleOn(MusicTrack::menu);
        rig.backend->assets.erase(musicAsset(MusicTrack::tension));
        std::optional<Duration> result;
        auto task = keep(rig.manager->playMusic(MusicTrack::tension), result);
        rig.clock().advance(600ms);
        QCOMPARE(*result, Duration());
        QVERIFY(!rig.player(playerA).playing);
        QVERIFY(!rig.player(playerB).playing);   // faded out and stopped, not left playing for good
        QCOMPARE(rig.player(playerB).volume, 0.0);
    }

    // focusAtMs is when focus is loaded into playerA after the success track: the 600 ms fade plus
    // 4000 ms of reto gives 4600, while an unknown or zero length moves on right after the 600 ms
    // fade.
    void successTrackOnce_data()
    {
        QTest::addColumn<Duration>("retoLength");
        QTest::addColumn<bool>("changedMeanwhile");
        QTest::addColumn<int>("focusAtMs");   // -1: focus never comes
        QTest::newRow("known length") << Duration(4000ms) << false << 4600;
        QTest::newRow("unknown length: at once") << Duration() << false << 600;
        QTest::newRow("zero length: at once") << Duration(0ms) << false << 600;
        QTest::newRow("music changed meanwhile") << Duration(4000ms) << true << -1;
    }

    void successTrackOnce()
    {
        QFETCH(Duration, retoLength);
        QFETCH(bool, changedMeanwhile);
        QFETCH(int, focusAtMs);
        Rig rig;
        // Overrides reto's length, with an empty Duration standing for an unknown length.
        rig.backend->assets[musicAsset(MusicTrack::reto)] = retoLength;
        bool done = false;
        auto task = markDone(rig.manager->playMusicOnce(), done);
        // The success track starts on playerB, as any first track does.
        QCOMPARE(rig.player(playerB).asset, musicAsset(MusicTrack::reto));
        if (changedMeanwhile) {
            // At 1 s the success track is playing; starting tension then must keep playMusicOnce
            // from moving on to focus later.
            rig.clock().advance(1s);
            auto other = rig.manager->playMusic(MusicTrack::tension);
        }
        rig.clock().advance(10s);
        QVERIFY(done);
        // Every asset load on playerA; when the music changed in between, the only one is tension.
        const auto focusLoads = rig.backend->eventsOf(playerA, QStringLiteral("asset"));
        if (focusAtMs < 0) {
            QCOMPARE(rig.manager->currentTrack(), MusicTrack::tension);
            QCOMPARE(focusLoads.size(), 1u);
        } else {
            QCOMPARE(rig.manager->currentTrack(), MusicTrack::focus);
            QCOMPARE(rig.player(playerA).asset, musicAsset(MusicTrack::focus));
            // Asset events are timed in microseconds, so the millisecond column is converted
            // before comparing.
            QCOMPARE(focusLoads.back().at, microseconds(milliseconds(focusAtMs)));
        }
    }

    // The window closes while the music fades, the success track plays and a note sounds: every
    // flow waiting on the manager ends with it instead of staying suspended for good.
    void waitsEndWithTheManager()
    {
        Rig rig;
        bool once = false;
        bool noted = false;
        auto success = markDone(rig.manager->playMusicOnce(), once);
        // A ten-second note, so both waits are still pending at 1 s.
        auto note = markDone(rig.manager->playNote(440, 10), noted);
        rig.clock().advance(1s);
        QVERIFY(!once && !noted);
        // Rig's destructor skips its wait once the manager is gone, so the pending settings writes
        // are awaited here before the reset.
        QVERIFY(waitFor(rig.manager->settingsWritten()));
        // Destroying the manager must resume both suspended tasks.
        rig.manager.reset();
        QVERIFY(once);
        QVERIFY(noted);
    }

    void noteDucksAndRestores()
    {
        Rig rig;
        rig.settleOn(MusicTrack::menu);
        const microseconds t0 = rig.clock().now();
        bool done = false;
        auto task = markDone(rig.manager->playNote(440, 0.5), done);

        // Ducking puts music at 0.15 of its level: 0.6·0.15 = 0.09.
        QVERIFY(rig.manager->isDucked());
        QCOMPARE(rig.player(playerB).volume, 0.6 * 0.15);
        const FakePlayer &note = rig.player(notePlayer);
        QVERIFY(note.playing);
        // The WAV is 44 header bytes plus 2 bytes per sample at 44100 samples a second: 0.5 s
        // gives 22050 samples, so 44100 + 44 = 44144 bytes.
        QCOMPARE(note.wavBytes.size(), 44144);
        QCOMPARE(note.wavBytes, NoteSynth::sineWav(0.5, 440, 0.8));
        QCOMPARE(rig.backend->eventsOf(notePlayer, QStringLiteral("stop")).size(), 1u);   // the previous note

        // The task ends at exactly 500 ms, and the music is restored 350 ms later, 850 ms after
        // the note began.
        rig.clock().advance(499999us);
        QVERIFY(!done);
        rig.clock().advance(1us);
        QVERIFY(done);
        rig.clock().advance(349ms);
        QCOMPARE(rig.player(playerB).volume, 0.6 * 0.15);
        rig.clock().advance(1ms);
        QCOMPARE(rig.player(playerB).volume, 0.6);
        QVERIFY(!rig.manager->isDucked());
        QCOMPARE(rig.clock().now(), t0 + 850ms);
    }

    // Notes at 0 ms (0.5 s), a rest at 500 ms (0.2 s) and a note at 600 ms (0.5 s, ending at 1100
    // ms). The first note alone would restore at 850 ms; at 1050 ms music is still ducked, and it
    // comes back only at 1100 + 350 = 1450 ms.
    void runOfNotesRestoresAfterTheLast()
    {
        Rig rig;
        rig.settleOn(MusicTrack::menu);
        auto first = rig.manager->playNote(440, 0.5);
        rig.clock().advance(500ms);
        auto second = rig.manager->playNote(0, 0.2);     // a rest does not end the run...
        rig.clock().advance(100ms);
        auto third = rig.manager->playNote(523.25, 0.5); // ...and a note within 350 ms continues it
        rig.clock().advance(450ms);   // past the first note's restore time
        QCOMPARE(rig.player(playerB).volume, 0.6 * 0.15);
        rig.clock().advance(50ms + 349ms);
        QVERIFY(rig.manager->isDucked());
        rig.clock().advance(1ms);
        QCOMPARE(rig.player(playerB).volume, 0.6);
    }

    // focus fades in on playerA while a two-second note sounds, so its ramp aims at the ducked
    // 0.09 instead of 0.6; once the note ends at 2000 ms and 350 ms more pass, playerA is back at
    // 0.6.
    void fadeDuringNoteStaysDucked()
    {
        Rig rig;
        rig.settleOn(MusicTrack::menu);
        auto note = rig.manager->playNote(440, 2.0);
        const auto fadeAt = rig.mark();
        auto fade = rig.manager->playMusic(MusicTrack::focus);
        rig.clock().advance(600ms);
        auto in = rig.volumes(playerA, fadeAt);
        in.erase(in.begin());
        compareVolumes(in, ramp(0.6 * 0.15, true));
        rig.clock().advance(2s);
        QCOMPARE(rig.player(playerA).volume, 0.6);
    }

    // sounds says whether the note player starts; in no row does the music duck, and even silent
    // notes take their full 0.5 s.
    void silentNotes_data()
    {
        QTest::addColumn<double>("hz");
        QTest::addColumn<bool>("musicMuted");
        QTest::addColumn<bool>("sfxMuted");
        QTest::addColumn<bool>("sounds");
        QTest::newRow("rest") << 0.0 << false << false << false;
        QTest::newRow("effects off") << 440.0 << false << true << false;
        QTest::newRow("infinite frequency") << std::numeric_limits<double>::infinity() << false << false << false;
        QTest::newRow("music off: sounds, no ducking") << 440.0 << true << false << true;
    }

    void silentNotes()
    {
        QFETCH(double, hz);
        QFETCH(bool, musicMuted);
        QFETCH(bool, sfxMuted);
        QFETCH(bool, sounds);
        Rig rig;
        rig.settleOn(MusicTrack::menu);
        // Set after the music has settled and before musicBefore is read, so any volume the mute
        // itself writes is already counted.
        rig.manager->setMusicMuted(musicMuted);
        rig.manager->setSfxMuted(sfxMuted);
        const auto musicBefore = rig.volumes(playerB).size();
        bool done = false;
        auto task = markDone(rig.manager->playNote(hz, 0.5), done);
        rig.clock().advance(499ms);
        QVERIFY(!done);
        rig.clock().advance(1ms);
        QVERIFY(done);
        rig.clock().advance(1s);
        QCOMPARE(rig.volumes(playerB).size(), musicBefore);   // neither ducked nor restored
        QVERIFY(!rig.manager->isDucked());
        QCOMPARE(rig.backend->eventsOf(notePlayer, QStringLiteral("play")).size(), sounds ? 1u : 0u);
    }

    // waitUs is how long the task waits, samples how many tone samples the WAV holds. NaN and
    // negative lengths wait nothing and still give one sample; 1.5 µs rounds up to a 2 µs wait;
    // the tone is capped at 441000 samples, ten seconds at 44100 a second, while the wait runs on,
    // itself capped at one day, 86400 s.
    void absurdNoteLengths_data()
    {
        QTest::addColumn<double>("seconds");
        QTest::addColumn<qint64>("waitUs");
        QTest::addColumn<int>("samples");
        QTest::newRow("NaN") << std::numeric_limits<double>::quiet_NaN() << qint64(0) << 1;
        QTest::newRow("negative") << -1.0 << qint64(0) << 1;
        QTest::newRow("half a microsecond rounds up") << 1.5e-6 << qint64(2) << 1;
        QTest::newRow("a minute: long wait, ten-second tone") << 60.0 << qint64(60'000'000) << 441000;
        QTest::newRow("huge: capped at a day") << 1e300 << qint64(86'400'000'000) << 441000;
        QTest::newRow("infinite: capped at a day") << std::numeric_limits<double>::infinity() << qint64(86'400'000'000) << 441000;
    }

    void absurdNoteLengths()
    {
        QFETCH(double, seconds);
        QFETCH(qint64, waitUs);
        QFETCH(int, samples);
        Rig rig;
        bool done = false;
        auto task = markDone(rig.manager->playNote(440, seconds), done);
        // The sample count is read back from the WAV size: 44 header bytes, then 2 bytes a sample.
        QCOMPARE((rig.player(notePlayer).wavBytes.size() - 44) / 2, samples);
        // A zero wait has no earlier moment to check; the task only has to be done after 1 µs.
        if (waitUs > 0) {
            rig.clock().advance(microseconds(waitUs - 1));
            QVERIFY(!done);
        }
        rig.clock().advance(1us);
        QVERIFY(done);
    }

    // Stored JSON sets music muted and the effects volume to 0.25; the other two settings take
    // their defaults, false and 0.6, once init runs.
    void settingsLoadAndPersist()
    {
        Rig rig(R"({"store.zemarill_music_muted": true, "store.zemarill_sfx_volume": 0.25})");
        AudioManager &audio = *rig.manager;
        // Before init the holders change but nothing is stored.
        audio.setMusicVolume(0.3);
        QCOMPARE(audio.musicVolume().value(), 0.3);
        QVERIFY(!rig.store->contains(AudioManager::musicVolumeKey));

        auto init = audio.init();
        QVERIFY(init.isReady());
        QCOMPARE(audio.musicMuted().value(), true);
        QCOMPARE(audio.sfxMuted().value(), false);
        // init replaces the 0.3 set before it with the 0.6 default, since nothing stored a music
        // volume.
        QCOMPARE(audio.musicVolume().value(), 0.6);
        QCOMPARE(audio.sfxVolume().value(), 0.25);

        QSignalSpy volumeChanged(&audio.musicVolume(), &ValueNotifier::changed);
        // Volumes are clamped to 0..1: 1.7 becomes 1.0 and −0.5 becomes 0.0; the NaN changes
        // nothing, so the effects volume stays 0.0. The music volume changes only once.
        audio.setMusicVolume(1.7);
        audio.setSfxVolume(-0.5);
        audio.setMusicMuted(false);
        audio.setSfxMuted(true);
        audio.setSfxVolume(std::numeric_limits<double>::quiet_NaN());   // ignored, never stored as null
        QCOMPARE(volumeChanged.count(), 1);

        // The setters themselves start the write.
        QTRY_COMPARE(SettingsStore(rig.storePath()).getBool(AudioManager::sfxMutedKey), true);
        // A fresh store over the same file shows the values reached the file, not just memory.
        const SettingsStore reopened(rig.storePath());
        QCOMPARE(reopened.getDouble(AudioManager::musicVolumeKey), 1.0);
        QCOMPARE(reopened.getDouble(AudioManager::sfxVolumeKey), 0.0);
        QCOMPARE(reopened.getBool(AudioManager::musicMutedKey), false);
        QCOMPARE(reopened.getBool(AudioManager::sfxMutedKey), true);
        QCOMPARE(audio.sfxVolume().value(), 0.0);
    }

    // The process-wide instance is made at first use on the context's backend, and goes with it.
    void sharedInstanceCanBeReplaced()
    {
        // A StoreFolder built with a ServiceSetup supplies the backend that
        // AudioManager::instance() uses.
        auto fake = std::make_unique<FakeBackend>();
        FakeBackend &backend = *fake;
        auto services = std::make_unique<keeper_test::StoreFolder>(ServiceSetup{.audioBackend = std::move(fake)});
        AudioManager *raw = &AudioManager::instance();
        QCOMPARE(&AudioManager::instance(), raw);
        auto task = AudioManager::instance().playSfx(Sfx::unir);
        // Making the instance creates 3 players; the first playSfx runs init, which adds two for
        // each effect pool.
        QCOMPARE(backend.created, 3 + 2 * 4);
        // Dropping the services must drop the instance too, so the next instance() builds a new
        // manager on the new backend, which has only its 3 players.
        services.reset();

        auto another = std::make_unique<FakeBackend>();
        FakeBackend &anotherBackend = *another;
        const keeper_test::StoreFolder replaced({.audioBackend = std::move(another)});
        AudioManager::instance();
        QCOMPARE(anotherBackend.created, 3);
    }

    void effectPools()
    {
        Rig rig;
        // playSfx runs init before playing, so afterwards every effect pool exists with two
        // players, one of unir's already playing.
        auto first = rig.manager->playSfx(Sfx::unir);   // runs init first
        QVERIFY(rig.manager->pool(Sfx::abrirCofre));
        QCOMPARE(rig.backend->created, 3 + 2 * 4);
        for (const Sfx effect : allSfx)
            QCOMPARE(rig.manager->pool(effect)->waitingCount() + rig.manager->pool(effect)->playingCount(), 2);
        const SfxPool &pool = *rig.manager->pool(Sfx::unir);
        QCOMPARE(pool.playingCount(), 1);

        rig.manager->setSfxVolume(0.5);
        for (int i = 0; i < 3; ++i)
            auto again = rig.manager->playSfx(Sfx::unir);
        QCOMPARE(pool.playingCount(), 4);
        QCOMPARE(pool.waitingCount(), 0);
        QCOMPARE(rig.backend->created, 3 + 2 * 4 + 2);
        std::vector<FakePlayer *> playing;
        for (FakePlayer *p : rig.backend->alive)
            if (p->playing)
                playing.push_back(p);
        QCOMPARE(playing.size(), 4u);
        for (FakePlayer *p : playing) {
            QCOMPARE(p->asset, sfxAsset(Sfx::unir));
            QVERIFY(!p->looping);
        }
        // Only the last sound is checked for the 0.5 set above.
        QCOMPARE(playing.back()->volume, 0.5);

        // Ended sounds come back while fewer than three wait; the fourth player is released.
        playing[0]->finish();
        // A player stopped from outside comes back just like one that finished.
        playing[1]->stop();
        playing[2]->finish();
        playing[3]->finish();
        QCOMPARE(pool.waitingCount(), 3);
        QCOMPARE(pool.playingCount(), 0);
        // 13 players were created and one released, leaving 12 alive.
        QCOMPARE(rig.backend->alive.size(), std::size_t(3 + 2 * 4 + 1));

        // A sound that cannot start is back at once, so the pool does not grow.
        rig.backend->canPlay = false;
        // With canPlay false each of the five sounds fails to start and returns at once, so
        // eliminar keeps two waiting and nothing new is created.
        for (int i = 0; i < 5; ++i)
            auto failing = rig.manager->playSfx(Sfx::eliminar);
        QCOMPARE(rig.manager->pool(Sfx::eliminar)->waitingCount(), 2);
        QCOMPARE(rig.backend->created, 3 + 2 * 4 + 2);

        rig.backend->canPlay = true;
        rig.manager->setSfxMuted(true);
        const auto before = rig.backend->events.size();
        // A muted effect touches no player at all.
        auto muted = rig.manager->playSfx(Sfx::despegar);
        QCOMPARE(rig.backend->events.size(), before);

        // A second init creates no players.
        auto secondInit = rig.manager->init();
        QCOMPARE(rig.backend->created, 3 + 2 * 4 + 2);
    }
};

// Runs the slots in a QCoreApplication, whose event loop Rig::waitFor pumps.
QTEST_GUILESS_MAIN(TestAudioManager)
#include "test_audio_manager.moc"
