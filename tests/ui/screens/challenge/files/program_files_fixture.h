#pragma once

// Shared by the tests of keeping programs: a services' context on a temporary folder with an open
// and a save dialog that the test scripts, and programs in their file form.

#include "engine/program/code_engine.h"
#include "services/file_opening.h"
#include "services/file_saving.h"
#include "services/keeper_fixture.h"
#include "support/program_from_lines.h"
#include "ui/screens/challenge/challenge_opening.h"

#include <QFile>
#include <QStringList>

namespace program_files_test {

using namespace zemarill;

inline ChallengeOpening freeMode()
{
    ChallengeOpening opening;
    opening.pack = std::make_shared<const ContentPack>();
    opening.title = QStringLiteral("Modo libre");
    return opening;
}

// The open dialog: the next scripted path, none (cancelled) once they have run out, or a failure.
struct FakeOpenDialog final : OpenBackend {
    QStringList paths;
    bool fails = false;
    QStringList asked;

    std::optional<QString> chooseOpenPath(const QString &title, const QString &extension) override
    {
        asked << title + u' ' + extension;
        if (fails)
            throw FileOpenError(QStringLiteral("sin diálogo"));
        if (paths.isEmpty())
            return std::nullopt;
        return paths.takeFirst();
    }
};

// The save dialog: answers a path in its folder for the suggested name, or none, or fails.
struct FakeSaveDialog final : SaveBackend {
    enum class Answer { choose, cancel, fail };
    Answer answer = Answer::choose;
    QString title;
    QString suggestedName;
    QByteArray written;

    std::optional<QString> chooseSavePath(const QString &askedTitle, const QString &name) override
    {
        title = askedTitle;
        suggestedName = name;
        if (answer == Answer::fail)
            throw FileSaveError(QStringLiteral("sin diálogo"));
        if (answer == Answer::cancel)
            return std::nullopt;
        return QStringLiteral("/elegido/") + name;
    }
    void writeFile(const QString &, const QByteArray &bytes) override { written = bytes; }
};

// The context with both dialogs, which it owns; the test keeps a hand on each.
struct Services {
    FakeOpenDialog *open = new FakeOpenDialog;
    FakeSaveDialog *save = new FakeSaveDialog;
    keeper_test::StoreFolder store{ServiceSetup{.saveBackend = std::unique_ptr<SaveBackend>(save),
                                                .openBackend = std::unique_ptr<OpenBackend>(open)}};

    // Writes a file in the store's folder and answers its path.
    QString file(const QString &name, const QByteArray &bytes) const
    {
        const QString path = store.filePath(name);
        QFile out(path);
        if (out.open(QIODevice::WriteOnly))
            out.write(bytes);
        return path;
    }
    QString storedPrograms() const { return store.stored("zemarill_saved_programs"); }
};

inline Json blocksOf(const QStringList &lines)
{
    return CodeEngine::workspaceToJson(*zemarill::testing::program(lines));
}

inline QByteArray programFile(const QString &name, const QStringList &lines)
{
    Json object = Json::object();
    object["name"] = name.toStdString();
    object["savedAt"] = "2026-03-11T14:05:09.120";
    object["blocks"] = blocksOf(lines);
    return QByteArray::fromStdString(object.dump(2));
}

} // namespace program_files_test
