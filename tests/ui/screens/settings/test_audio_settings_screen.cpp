/*
 * Shows the audio settings screen over a plain page, on a services context of its own with a fake
 * audio backend and a settings file in a temporary folder. The tests drive its music and effects
 * panels by keyboard, mouse and accessibility actions. Each test compares the switches and sliders
 * with the AudioManager singleton's values. A second ShownSettings built on the same folder after
 * the first is destroyed reads back what the first wrote, which is how persistence is checked.
 */
#include "services/fake_audio.h"
#include "services/keeper_fixture.h"

#include "services/audio_manager.h"
#include "services/settings_store.h"
#include "ui/kit/animations.h"
#include "ui/kit/window_root.h"
#include "ui/screens/settings/audio_settings_screen.h"
#include "ui/screens/settings/sound_panel.h"
#include "ui/screens/settings/toggle_switch.h"
#include "ui/widgets/picture.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QSlider>
#include <QTemporaryDir>
#include <QTest>

using namespace zemarill;

namespace {

// The sound screen on a services' context of its own whose settings file lives in folder, so
// that a second one on the same folder is the next start of the application.
struct ShownSettings {
    // Declared first, so it is built before the window and destroyed after it.
    ServiceContext services;
    WindowRoot root;
    // Points into the page stack that root owns.
    AudioSettingsScreen *screen;

    explicit ShownSettings(const QTemporaryDir &folder)
        : services({.settingsFile = folder.filePath(QStringLiteral("settings.json")),
                    .dataFolder = QStringLiteral(SOURCE_ROOT),
                    .audioBackend = std::make_unique<zemarill::testing::FakeBackend>()})
    {
        // The manager is initialised and awaited before the screen is made, so the screen starts
        // from values read from this context's settings file.
        keeper_test::settled(AudioManager::instance().init());
        root.pages().push(std::make_unique<Page>());
        auto made = std::make_unique<AudioSettingsScreen>();
        // The raw pointer is taken before ownership moves into the root's page stack.
        screen = made.get();
        root.pages().push(std::move(made));
        root.resize(800, 600);
        root.show();
        // Lets the show and layout events run before any test touches the widgets.
        QApplication::processEvents();
    }
    // The manager's own writes resume after the last one is on disk: they must have run before
    // the store they wrote to goes with the context.
    ~ShownSettings()
    {
        QVERIFY(keeper_test::finish(AudioManager::instance().settingsWritten()));
        QTRY_VERIFY(!SettingsStore::shared().isWriting());
    }

    // true picks the music panel and false picks the effects panel.
    SoundPanel &panel(bool music) const { return music ? screen->musicPanel() : screen->effectsPanel(); }
};

} // namespace

class TestAudioSettingsScreen : public QObject {
    Q_OBJECT
private slots:
    // With animations off, switches and fades reach their end values at once, which the opacity
    // check relies on.
    void initTestCase() { Animations::setEnabled(false); }

    void theScreenShowsTheManagersValues()
    {
        const QTemporaryDir folder;
        const ShownSettings shown(folder);
        QVERIFY(shown.panel(true).toggle().isChecked());
        QVERIFY(shown.panel(false).toggle().isChecked());
        // The settings file is fresh, so these are the manager's defaults as the sliders show
        // them.
        QCOMPARE(shown.panel(true).slider().value(), 600);
        QCOMPARE(shown.panel(false).slider().value(), 800);
        QVERIFY(shown.panel(true).slider().isEnabled());
    }

    void switchesAndSlidersWriteThrough_data()
    {
        QTest::addColumn<bool>("music");
        QTest::newRow("music") << true;
        QTest::newRow("effects") << false;
    }

    void switchesAndSlidersWriteThrough()
    {
        QFETCH(bool, music);
        const auto muted = [music] {
            return music ? AudioManager::instance().musicMuted().value() : AudioManager::instance().sfxMuted().value();
        };
        const auto volume = [music] {
            return music ? AudioManager::instance().musicVolume().value() : AudioManager::instance().sfxVolume().value();
        };
        const QTemporaryDir folder;
        {
            const ShownSettings shown(folder);
            QSlider &slider = shown.panel(music).slider();
            slider.setFocus();
            // End moves the slider to its maximum, which the manager holds as full volume;
            // PageDown then lowers it by one page step.
            QTest::keyClick(&slider, Qt::Key_End);
            QCOMPARE(volume(), 1.0);
            QTest::keyClick(&slider, Qt::Key_PageDown);
            const double dragged = volume();
            QVERIFY(dragged < 1.0);

            QTest::mouseClick(&shown.panel(music).toggle(), Qt::LeftButton);
            QVERIFY(muted());
            QVERIFY(!shown.panel(music).toggle().isChecked());
            QVERIFY(!slider.isEnabled());
            // The channel's icon in the upper row fades.
            QCOMPARE(shown.panel(music).findChildren<Picture *>().front()->opacity(), 0.35);
            // A muted channel keeps its volume, shown but not movable.
            QCOMPARE(slider.value(), int(std::lround(dragged * SoundPanel::sliderSteps)));
            // A disabled slider ignores the Home key, so the volume stays at the dragged value.
            QTest::keyClick(&slider, Qt::Key_Home);
            QCOMPARE(volume(), dragged);
        }
        // The first ShownSettings was destroyed at the closing brace once its writes were done, so
        // this one starts from the file it left.
        const ShownSettings next(folder);
        QVERIFY(muted());
        QVERIFY(!next.panel(music).toggle().isChecked());
        QVERIFY(!next.panel(music).slider().isEnabled());
        // Only the changed channel is muted; the other keeps its default.
        QVERIFY(next.panel(!music).toggle().isChecked());
        const double kept = volume();
        // The bound is loose because the size of one page step is not fixed here; the volume only
        // needs to lie below the maximum and above one half.
        QVERIFY(kept < 1.0 && kept > 0.5);

        // On again, the stored volume is back.
        QTest::mouseClick(&next.panel(music).toggle(), Qt::LeftButton);
        QVERIFY(!muted());
        QVERIFY(next.panel(music).slider().isEnabled());
        QCOMPARE(volume(), kept);
    }

    // Every way of turning the switch mutes, and the switch shows what the manager holds.
    void theSwitchMutesHoweverItIsTurned_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("a click") << "click";
        QTest::newRow("the space key") << "space";
        QTest::newRow("an accessible toggle") << "toggle";
        QTest::newRow("an accessible press") << "press";
    }
    void theSwitchMutesHoweverItIsTurned()
    {
        QFETCH(QString, how);
        const QTemporaryDir folder;
        const ShownSettings shown(folder);
        ToggleSwitch &toggle = shown.panel(true).toggle();
        // The accessibility interface is fetched once and reused for both turns in the accessible
        // rows.
        QAccessibleActionInterface *actions = QAccessible::queryAccessibleInterface(&toggle)->actionInterface();
        const auto turn = [&] {
            if (how == u"click") {
                QTest::mouseClick(&toggle, Qt::LeftButton);
            } else if (how == u"space") {
                toggle.setFocus();
                QTest::keyClick(&toggle, Qt::Key_Space);
            } else {
                actions->doAction(how == u"toggle" ? QAccessibleActionInterface::toggleAction()
                                                   : QAccessibleActionInterface::pressAction());
            }
        };
        turn();
        // Polling gives the ways that act through events time to reach the switch before the
        // manager and slider are checked.
        QTRY_VERIFY(!toggle.isChecked());
        QVERIFY(AudioManager::instance().musicMuted().value());
        QVERIFY(!shown.panel(true).slider().isEnabled());
        // Turning the switch a second time must unmute and re-enable the slider in the same way.
        turn();
        QTRY_VERIFY(toggle.isChecked());
        QVERIFY(!AudioManager::instance().musicMuted().value());
        QVERIFY(shown.panel(true).slider().isEnabled());
    }
};

// Widgets are shown, so a full GUI application is created.
QTEST_MAIN(TestAudioSettingsScreen)
#include "test_audio_settings_screen.moc"
