#include "ui/app/app_main.h"
#include "host/host_window.h"

#include <QStackedWidget>
#include <QTest>

using zemarill::HostWindow;

class TestHostWindow : public QObject {
    Q_OBJECT
private slots:
    void opensWithTitleSizeAndOrigin()
    {
        HostWindow window(appMain({}));
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QCOMPARE(window.windowTitle(), QStringLiteral("zemarill"));
        QCOMPARE(window.size(), QSize(1280, 720));
        QCOMPARE(window.pos(), QPoint(10, 10));
    }

    void showsTheApplicationsPageStack()
    {
        HostWindow window(appMain({QStringLiteral("a"), QStringLiteral("b")}));
        const auto *pages = window.findChild<QStackedWidget *>(QStringLiteral("pageStack"));
        QVERIFY(pages);
        QCOMPARE(window.centralWidget()->objectName(), QStringLiteral("windowRoot"));
        QCOMPARE(pages->parentWidget(), window.centralWidget());
        QVERIFY(pages->currentWidget());
    }
};

QTEST_MAIN(TestHostWindow)
#include "test_host_window.moc"
