/*
 * Checks the save backend. Cancelling gives no path, accepting gives the chosen path, the dialog
 * starts in the documents folder or else the home folder, and writing replaces a file's whole
 * content or throws. DialogAnswer polls for the modal file dialog and answers it, keeping its
 * title. The start-folder test points HOME and XDG_CONFIG_HOME at a temporary folder, so the
 * documents location falls inside it, and restores them before comparing.
 */
#include "ui/widgets/file_dialog_save_backend.h"

#include "ui/widgets/file_dialog_answer.h"

#include <QDir>
#include <QFileDialog>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

using zemarill::FileDialogSaveBackend;
using zemarill::testing::DialogAnswer;

namespace {

// Returns "<missing>" when the file cannot be opened, so a missing file fails the comparison
// instead of passing as empty.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

} // namespace

class TestFileDialogSaveBackend : public QObject {
    Q_OBJECT
private slots:
    void cancellingAnswersNone()
    {
        // Rejecting the dialog makes chooseSavePath answer std::nullopt.
        const DialogAnswer answer([](QFileDialog &dialog) { dialog.reject(); });
        FileDialogSaveBackend backend;
        QCOMPARE(backend.chooseSavePath(u"Guardar"_qs, u"zemarill_lienzo_1.png"_qs), std::nullopt);
        QCOMPARE(answer.title, u"Guardar"_qs);
    }

    void theChosenPathIsAnswered()
    {
        // The temporary folder and the chosen file in it are removed when the test ends.
        const QTemporaryDir folder;
        const QString chosen = folder.filePath(u"mi_programa.zemarill.json"_qs);
        const DialogAnswer answer([&chosen](QFileDialog &dialog) {
            dialog.selectFile(chosen);
            static_cast<QDialog &>(dialog).accept();   // public there, and QFileDialog checks the name
        });
        FileDialogSaveBackend backend;
        QCOMPARE(backend.chooseSavePath(u"Guardar programa de Zemarill"_qs, u"mi_programa.zemarill.json"_qs),
                 std::optional<QString>(chosen));
        QCOMPARE(answer.title, u"Guardar programa de Zemarill"_qs);
    }

    // The dialog starts in the documents folder, or in the home folder when there is none: never
    // in whatever the working directory is.
    void startsInTheDocumentsOrTheHomeFolder_data()
    {
        QTest::addColumn<bool>("documentsExist");
        QTest::newRow("documents folder") << true;
        QTest::newRow("no documents folder") << false;
    }
    void startsInTheDocumentsOrTheHomeFolder()
    {
        QFETCH(bool, documentsExist);
        const QTemporaryDir home;
        const QByteArray oldHome = qgetenv("HOME");
        const QByteArray oldConfig = qgetenv("XDG_CONFIG_HOME");
        // Both variables point into the temporary folder, so the documents location computed below
        // resolves under it. The QVERIFY below checks that this held.
        qputenv("HOME", QFile::encodeName(home.path()));
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(home.filePath(u"config"_qs)));
        const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
        QVERIFY(documents.startsWith(home.path()));
        // Only the first row creates the documents folder. The second leaves it absent, so the
        // dialog must fall back to the home folder.
        if (documentsExist)
            QVERIFY(QDir().mkpath(documents));
        QString startedIn;
        const DialogAnswer answer([&startedIn](QFileDialog &dialog) {
            startedIn = dialog.directory().absolutePath();
            dialog.reject();
        });
        FileDialogSaveBackend backend;
        backend.chooseSavePath(u"Guardar"_qs, u"datos.csv"_qs);
        // Restored before the QCOMPARE, because a failing QCOMPARE returns at once and would leave
        // the variables changed. A null oldConfig means it was unset, so it is unset again.
        qputenv("HOME", oldHome);
        if (oldConfig.isNull())
            qunsetenv("XDG_CONFIG_HOME");
        else
            qputenv("XDG_CONFIG_HOME", oldConfig);
        QCOMPARE(startedIn, QDir(documentsExist ? documents : home.path()).absolutePath());
    }

    void writesTheWholeFile()
    {
        const QTemporaryDir folder;
        const QString path = folder.filePath(u"datos.csv"_qs);
        FileDialogSaveBackend backend;
        // The second, shorter write must replace everything. The file holds exactly "a,b\n" and no
        // tail left from the first text.
        backend.writeFile(path, "una versión larga");
        backend.writeFile(path, "a,b\n");
        QCOMPARE(readAll(path), QByteArray("a,b\n"));
        // A path whose parent folder does not exist throws FileSaveError.
        QVERIFY_THROWS_EXCEPTION(zemarill::FileSaveError, backend.writeFile(folder.filePath(u"no/existe.csv"_qs), "x"));
    }
};

QTEST_MAIN(TestFileDialogSaveBackend)
#include "test_file_dialog_save_backend.moc"
