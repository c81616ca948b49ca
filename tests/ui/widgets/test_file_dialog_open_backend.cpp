/*
 * Checks that the open backend shows a file dialog with the title it is given and a single filter
 * built from the extension. A rejected dialog answers std::nullopt.
 */
#include "ui/widgets/file_dialog_open_backend.h"

#include "ui/widgets/file_dialog_answer.h"

#include <QTest>

using zemarill::FileDialogOpenBackend;
using zemarill::testing::DialogAnswer;

class TestFileDialogOpenBackend : public QObject {
    Q_OBJECT
private slots:
    // What the learner then picks is the platform dialog's own business.
    void theDialogAsksForOneProgramFile()
    {
        QStringList filters;
        // Set up before the call: its timer finds the dialog once it is shown and rejected, and
        // keeps the filters.
        const DialogAnswer answer([&filters](QFileDialog &dialog) {
            filters = dialog.nameFilters();
            dialog.reject();
        });
        FileDialogOpenBackend backend;
        QCOMPARE(backend.chooseOpenPath(u"Importar programa"_qs, u"json"_qs), std::nullopt);
        QCOMPARE(answer.title, u"Importar programa"_qs);
        // The extension "json" becomes the single filter "*.json (*.json)".
        QCOMPARE(filters, QStringList{u"*.json (*.json)"_qs});
    }
};

QTEST_MAIN(TestFileDialogOpenBackend)
#include "test_file_dialog_open_backend.moc"
