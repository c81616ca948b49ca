#include "ui/app/app_main.h"
#include "host/host_window.h"

#include "services/audio_manager.h"
#include "services/fake_audio.h"
#include "services/keeper_fixture.h"
#include "support/unwritable_folder.h"
#include "ui/kit/store_notice.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>

#include <optional>

using zemarill::HostWindow;

namespace {

// The application's first page once the window shows it.
QWidget *shownPage(const HostWindow &window)
{
    return window.findChild<QStackedWidget *>(QStringLiteral("pageStack"))->currentWidget();
}

// Whether one of the music players was given the menu track.
bool menuMusicAsked(const zemarill::testing::FakeBackend &audio)
{
    return std::any_of(audio.alive.begin(), audio.alive.end(), [](const zemarill::testing::FakePlayer *player) {
        return player->asset == zemarill::musicAsset(zemarill::MusicTrack::menu);
    });
}

void click(const HostWindow &window, const char *objectName)
{
    auto *button = shownPage(window)->findChild<QAbstractButton *>(QString::fromLatin1(objectName));
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
}

} // namespace

class TestHostWindow : public QObject {
    Q_OBJECT
private slots:
    // The application's services on a store of the test's own, with silent audio and the data
    // folder of the build.
    void initTestCase()
    {
        auto audio = std::make_unique<zemarill::testing::FakeBackend>();
        m_audio = audio.get();
        m_store.emplace(zemarill::ServiceSetup{.dataFolder = QStringLiteral(BUILD_DATA_FOLDER),
                                               .audioBackend = std::move(audio)});
    }

    void cleanupTestCase() { m_store.reset(); }

    void opensWithTitleSizeOriginAndIcon()
    {
        HostWindow window(appMain({}));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.windowTitle(), QStringLiteral("zemarill"));
        QCOMPARE(window.size(), QSize(1280, 720));
        QCOMPARE(window.pos(), QPoint(10, 10));
        QVERIFY(!window.windowIcon().isNull());
        QVERIFY(!QApplication::windowIcon().availableSizes().isEmpty());
    }

    // Below the size the screens are proven at, their parts would overlap: the window stops there.
    void theWindowShrinksNoFurtherThanTheScreensAreLaidOutFor()
    {
        HostWindow window(appMain({}));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.resize(320, 300);
        QTRY_COMPARE(window.size(), QSize(700, 720));
        window.resize(760, 1000);
        QTRY_COMPARE(window.size(), QSize(760, 1000));
    }

    void showsTheApplicationsPageStack()
    {
        HostWindow window(appMain({QStringLiteral("a"), QStringLiteral("b")}));
        const auto *pages = window.findChild<QStackedWidget *>(QStringLiteral("pageStack"));
        QVERIFY(pages);
        QCOMPARE(window.centralWidget()->objectName(), QStringLiteral("windowRoot"));
        QCOMPARE(pages->parentWidget(), window.centralWidget());
        QCOMPARE(shownPage(window)->objectName(), QStringLiteral("splashScreen"));
    }

    // The application's own keepers and managers: the menu music once the splash shows, the
    // introduction on the first start only, its flag in the store.
    void startsAsALearnerMeetsIt()
    {
        for (const bool first : {true, false}) {
            HostWindow window(appMain({}));
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            QTRY_VERIFY(menuMusicAsked(*m_audio));
            click(window, "splashLogoButton");
            if (first) {
                QTRY_COMPARE(shownPage(window)->objectName(), QStringLiteral("gameIntroScreen"));
                QTRY_COMPARE(m_store->stored("zemarill_seen_story_intro"), QStringLiteral("true"));
                click(window, "storyCloseButton");
            }
            QTRY_COMPARE(shownPage(window)->objectName(), QStringLiteral("homeScreen"));
            QCOMPARE(window.findChild<QStackedWidget *>(QStringLiteral("pageStack"))->count(), 1);
        }
    }

    // A data folder that cannot be written: the learner still gets through, and is told once
    // that progress will not be kept.
    void aStoreThatCannotBeWrittenIsToldOnTheWay()
    {
        QTemporaryDir dir;
        const zemarill::testing::UnwritableFolder folder(dir.filePath(QStringLiteral("zemarill")));
        if (!folder.holds())
            QSKIP("this process writes in any folder");
        m_store->context().openSettings(QDir(folder.path()).filePath(QStringLiteral("settings.json")));
        HostWindow window(appMain({}));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const auto *notice = window.findChild<zemarill::StoreNotice *>();
        QVERIFY(notice);
        QCOMPARE(notice->text(), QString());
        click(window, "splashLogoButton");
        QTRY_COMPARE(shownPage(window)->objectName(), QStringLiteral("gameIntroScreen"));
        QVERIFY(notice->isVisible());
        QCOMPARE(notice->text(), QStringLiteral("Tu progreso no se puede guardar en esta computadora: puedes seguir "
                                                "jugando, pero lo que logres se perderá al cerrar Zemarill."));
        click(window, "storyCloseButton");
        QTRY_COMPARE(shownPage(window)->objectName(), QStringLiteral("homeScreen"));
        m_store->open();
    }

private:
    std::optional<keeper_test::StoreFolder> m_store;
    zemarill::testing::FakeBackend *m_audio = nullptr;
};

QTEST_MAIN(TestHostWindow)
#include "test_host_window.moc"
