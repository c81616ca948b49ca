#include "ui/kit/clear_layout.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <functional>

using namespace zemarill;

class TestClearLayout : public QObject {
    Q_OBJECT
private slots:
    // A row whose button rebuilds it, as the screens' rows do: the click that started the rebuild
    // is still being delivered to the button when the row is emptied.
    void aRowRebuiltByItsOwnButtonsClick()
    {
        QWidget row;
        auto *layout = new QHBoxLayout(&row);
        int builds = 0;
        std::function<void()> build = [&] {
            clearLayout(*layout);
            auto *button = new QPushButton(QString::number(builds++), &row);
            button->setObjectName(QStringLiteral("rebuild"));
            QObject::connect(button, &QPushButton::clicked, &row, [&] { build(); });
            layout->addWidget(button);
            auto *nested = new QVBoxLayout;
            nested->addWidget(new QLabel(QStringLiteral("dentro"), &row));
            layout->addLayout(nested);
        };
        build();
        row.show();
        QVERIFY(QTest::qWaitForWindowExposed(&row));

        QPointer<QPushButton> first = row.findChild<QPushButton *>(QStringLiteral("rebuild"));
        QTest::mouseClick(first, Qt::LeftButton);
        // Alive until its click is over, but already out of the row.
        QVERIFY(first);
        QVERIFY(first->isHidden());
        QCOMPARE(row.findChildren<QPushButton *>().size(), 1);
        QCOMPARE(row.findChild<QPushButton *>(QStringLiteral("rebuild"))->text(), QStringLiteral("1"));
        QCOMPARE(row.findChildren<QLabel *>().size(), 1);
        QTRY_VERIFY(!first);

        // Taps in quick succession each reach the newest button.
        for (int tap = 0; tap < 3; ++tap)
            QTest::mouseClick(row.findChild<QPushButton *>(QStringLiteral("rebuild")), Qt::LeftButton);
        QCOMPARE(builds, 5);
    }
};

QTEST_MAIN(TestClearLayout)
#include "test_clear_layout.moc"
