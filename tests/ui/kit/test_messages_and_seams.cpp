/*
 * Checks three window-kit pieces: the root's message bar timed by a virtual clock, the web
 * opener's address filter, and the label and icon-button helpers. The clock is attached before any
 * message, so each timeout runs only when the test advances it.
 */
#include "support/fake_web_opener.h"
#include "support/virtual_clock.h"
#include "ui/kit/desktop_seams.h"
#include "ui/kit/labels.h"
#include "ui/kit/message_bar.h"
#include "ui/kit/window_root.h"

#include <QLabel>
#include <QToolButton>
#include <QTest>

using namespace zemarill;
using namespace zemarill::testing;

class TestMessagesAndSeams : public QObject {
    Q_OBJECT
private slots:
    void aNewerMessageReplacesTheShownOneAndEachGoesAfterFourSeconds()
    {
        VirtualClock clock;
        WindowRoot root;
        root.resize(900, 600);
        MessageBar &messages = root.messages();
        // Must come before showMessage so the hide timers come from the virtual clock rather than
        // real time.
        messages.setTimerSource(clock);

        messages.showMessage(QStringLiteral("Programa guardado"));
        QCOMPARE(messages.text(), QStringLiteral("Programa guardado"));
        QVERIFY(messages.geometry().bottom() < root.height() && messages.geometry().top() > root.height() / 2);
        clock.advance(3s);
        messages.showMessage(QStringLiteral("<b>No</b> se pudo guardar"));
        QCOMPARE(messages.text(), QStringLiteral("<b>No</b> se pudo guardar"));
        // Markup stays literal: the label shows the tags as text.
        QCOMPARE(messages.findChild<QLabel *>(QStringLiteral("messageText"))->textFormat(), Qt::PlainText);

        // The first message, shown at 0 s, would end at 4 s; now at 4.5 s the second, shown at 3
        // s, still has 2.5 s left.
        clock.advance(1500ms); // the first message's time is up, but it was replaced
        QCOMPARE(messages.text(), QStringLiteral("<b>No</b> se pudo guardar"));
        // At 7 s the second message's four seconds are over, so the bar empties and hides.
        clock.advance(2500ms);
        QCOMPARE(messages.text(), QString());
        QVERIFY(messages.isHidden());
    }

    void theOpenerOpensOnlyHttpsAddresses_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<bool>("opened");
        QTest::newRow("https") << "https://zemarill.example/licencia" << true;
        QTest::newRow("http") << "http://zemarill.example/licencia" << false;
        QTest::newRow("file") << "file:///etc/passwd" << false;
        QTest::newRow("mail") << "mailto:alguien@example.org" << false;
        QTest::newRow("program") << "javascript:alert(1)" << false;
        // An https scheme alone is not enough: an address without a host is refused.
        QTest::newRow("no host") << "https:///x" << false;
        QTest::newRow("relative") << "/version.json" << false;
    }

    void theOpenerOpensOnlyHttpsAddresses()
    {
        QFETCH(QString, address);
        QFETCH(bool, opened);
        FakeWebOpener opener;
        // open reports whether it opened, and only accepted addresses are recorded.
        QCOMPARE(opener.open(QUrl(address)), opened);
        QCOMPARE(opener.opened.size(), opened ? 1 : 0);
    }

    void labelsAndButtonsAreReadable()
    {
        QWidget parent;
        QLabel *label = plainTextLabel(QStringLiteral("<i>Ana</i>"), &parent);
        QCOMPARE(label->textFormat(), Qt::PlainText);
        QCOMPARE(label->accessibleName(), QStringLiteral("<i>Ana</i>"));
        QToolButton *hint = iconButton(QIcon(), QStringLiteral("Pedir una pista (15 💎)"), QStringLiteral("hintButton"), &parent);
        // An icon-only button is named for assistive technology by its tooltip text.
        QCOMPARE(hint->accessibleName(), hint->toolTip());
        QCOMPARE(hint->objectName(), QStringLiteral("hintButton"));
    }
};

QTEST_MAIN(TestMessagesAndSeams)
#include "test_messages_and_seams.moc"
