/*
 * Checks how StoreNotice shows what StoreProblems reports inside a WindowRoot. Each kind of
 * problem is told once, repeats stay silent after dismissal, and a new kind is shown on its own.
 * Problems reported before the notice exists appear as soon as it is built, joined by newlines, as
 * plain text that is also the label's accessible name. The notice sits in the lower half of the
 * window, stays inside it and is centred across its width.
 */
#include "services/store_problems.h"
#include "ui/kit/store_notice.h"
#include "ui/kit/window_root.h"

#include <QAccessible>
#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace zemarill;

namespace {

// The exact text expected for a store that cannot write.
const QString cannotSave = QStringLiteral("Tu progreso no se puede guardar en esta computadora: puedes seguir "
                                          "jugando, pero lo que logres se perderá al cerrar Zemarill.");

QString damaged(const QString &path)
{
    // The path is appended as given, so any markup in it must appear literally.
    return QStringLiteral("No se pudo leer tu progreso guardado, así que empiezas de nuevo. El archivo dañado "
                          "quedó en: ")
        + path;
}

void dismiss(const StoreNotice &notice)
{
    // The dismiss button is found by its object name.
    auto *button = notice.findChild<QPushButton *>(QStringLiteral("storeNoticeDismiss"));
    QVERIFY(button);
    QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
}

} // namespace

class TestStoreNotice : public QObject {
    Q_OBJECT
private slots:
    void eachProblemIsToldOnceUntilDismissed()
    {
        StoreProblems problems;
        WindowRoot root;
        root.resize(900, 600);
        root.show();
        const StoreNotice notice(problems, root);
        QCOMPARE(notice.text(), QString());

        problems.reportCannotSave();
        QCOMPARE(notice.text(), cannotSave);
        // Shown in the lower half of the window, above its bottom edge.
        QVERIFY(notice.geometry().bottom() < root.height() && notice.geometry().top() > root.height() / 2);
        problems.reportCannotSave(); // every later failed write
        QCOMPARE(notice.text(), cannotSave);

        dismiss(notice);
        QVERIFY(notice.isHidden());
        problems.reportCannotSave();
        // Once dismissed, a repeat of the same problem adds nothing: the text stays empty.
        QCOMPARE(notice.text(), QString());

        // Another problem is news: told, and only it.
        problems.reportDamagedFile(QStringLiteral("/datos/settings.json.corrupt-20260311T140509Z"));
        QCOMPARE(notice.text(), damaged(QStringLiteral("/datos/settings.json.corrupt-20260311T140509Z")));
    }

    void whatWasReportedBeforeItIsToldAtOnceAsPlainText()
    {
        StoreProblems problems;
        problems.reportDamagedFile(QStringLiteral("/datos/<b>settings</b>.json"));
        problems.reportCannotSave();
        WindowRoot root;
        const StoreNotice notice(problems, root);
        root.resize(400, 700);
        root.show();
        // Problems reported earlier come in the order they were reported, one per line. The path's
        // tags show literally.
        QCOMPARE(notice.text(), damaged(QStringLiteral("/datos/<b>settings</b>.json")) + u'\n' + cannotSave);
        auto *label = notice.findChild<QLabel *>(QStringLiteral("storeNoticeText"));
        QCOMPARE(label->textFormat(), Qt::PlainText);
        QCOMPARE(QAccessible::queryAccessibleInterface(label)->text(QAccessible::Name), notice.text());
        // It follows the window and keeps inside it.
        QVERIFY(root.rect().contains(notice.geometry()));
        root.resize(1000, 700);
        // Centred: as much room on either side.
        QTRY_VERIFY(std::abs(notice.x() - (root.width() - notice.x() - notice.width())) <= 2);
    }
};

QTEST_MAIN(TestStoreNotice)
#include "test_store_notice.moc"
