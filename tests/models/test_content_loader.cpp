/*
 * Tests how content packs load from a data folder. Each test points the data folder at the fixture
 * pack or at a temporary folder of written files. It then calls loadPack or loadPackAsync and
 * checks either the resulting pack (world order, defaults, nested records) or the ContentError's
 * file and key path. ContentFolder ties a temporary directory to a DataFolderOverride aimed at it,
 * so the override lasts exactly as long as the files. The failures cases are data-driven:
 * failures_data lists file sets with the expected file and key path, and failures loads each set
 * and compares.
 */
#include "models/challenge_check.h"
#include "engine/base/data_folder.h"
#include "engine/base/model_error.h"
#include "models/content_loader.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace zemarill;

using Files = QMap<QString, QString>; // path under assets/content/python/ -> text

// Registers Files with the meta-type system so that QTest::addColumn<Files> can use it as a data
// column.
Q_DECLARE_METATYPE(Files)

namespace {

// Lists a single world file, "w.json"; tests that need a loadable pack pair it with validWorld
// under that name, and manifestWith patches single keys onto it.
const QString validManifest =
    QStringLiteral(R"j({"packId": "p", "name": "Curso", "language": "python", "worlds": ["w.json"]})j");
const QString validWorld = QStringLiteral(R"j({"worldId": "w", "title": "Mundo"})j");

// A data folder holding the given content files; each test gets its own, so the
// process-wide cache never mixes them.
class ContentFolder {
public:
    // m_pointed is built from m_dir.path(), so m_dir must be declared before m_pointed;
    // destruction runs in reverse, which drops the override before the directory is removed.
    explicit ContentFolder(const Files &files) : m_pointed(m_dir.path())
    {
        for (auto it = files.cbegin(); it != files.cend(); ++it)
            write(it.key(), it.value());
    }

    void write(const QString &name, const QString &text) const
    {
        // Names are relative to assets/content/python/ inside the temporary directory; mkpath
        // creates any missing parent folders first.
        const QString path = m_dir.filePath(QStringLiteral("assets/content/python/") + name);
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        // Truncate makes a rewrite replace the whole text, which textsAreCachedButRecordsAreNew
        // relies on when it shortens the manifest to "roto".
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(text.toUtf8());
    }

private:
    QTemporaryDir m_dir;
    const DataFolderOverride m_pointed;
};

// Collects world ids in the pack's order, so a comparison also checks how the loader sorted the
// worlds.
QStringList worldIds(const ContentPack &pack)
{
    QStringList ids;
    for (const WorldPtr &world : pack.worlds)
        ids.append(world->worldId);
    return ids;
}

} // namespace

class TestContentLoader : public QObject {
    Q_OBJECT
private slots:
    void loadsTheFixturePack()
    {
        const DataFolderOverride fixtures(QStringLiteral(TEST_FIXTURES "/pack"));
        const ContentPackPtr pack = ContentLoader::loadPack();
        // Orders 2, 1, 1: equal orders keep their manifest order.
        QCOMPARE(worldIds(*pack), QStringList({"b", "c", "a"}));
        QCOMPARE(pack->indentSize, 2);

        const World &b = *pack->worlds[0];
        QCOMPARE(b.description, "El primero");
        QCOMPARE(b.story->elements.at(0).name, "Tortuga");
        // The second world's story is empty here, so a story is optional per world.
        QVERIFY(!pack->worlds[1]->story);
        QCOMPARE(pack->worlds[1]->challenges.at(0)->boss->timeLimitSeconds, 120);

        const Challenge &loop = *pack->worlds[2]->challenges.at(0);
        QCOMPARE(pack->worlds[2]->secretChallengeIds, QStringList({"a1"}));
        // With indentSize 2, the loop body renders with two spaces of indent instead of the
        // default four.
        QCOMPARE(CodeEngine::renderSolution(loop.solution, pack->indentSize), "for i in range(3):\n  print(i)");
        // The buggy start is built against the challenge's palette and then rendered; its single
        // line renders without indent.
        const BlockList start = CodeEngine::buildTree(*loop.buggyStart, loop.palette);
        QCOMPARE(CodeEngine::renderWorkspace(start, pack->indentSize), "print(i)");
    }

    void loadsOnAWorkerThread()
    {
        const DataFolderOverride fixtures(QStringLiteral(TEST_FIXTURES "/pack"));
        // result() blocks until the worker finishes and yields the same ordering as the
        // synchronous load.
        QFuture<ContentPackPtr> loaded = ContentLoader::loadPackAsync();
        QCOMPARE(worldIds(*loaded.result()), QStringList({"b", "c", "a"}));

        // This ContentFolder's override is made while the fixtures override is still alive, and
        // the test expects the newer one to win. Its world file "{}" lacks worldId.
        const ContentFolder broken({{"manifest.json", validManifest}, {"w.json", "{}"}});
        QFuture<ContentPackPtr> failed = ContentLoader::loadPackAsync();
        try {
            // The ContentError thrown on the worker is expected to reach this thread at
            // waitForFinished, with its key path intact.
            failed.waitForFinished();
            QFAIL("loaded");
        } catch (const ContentError &error) {
            QCOMPARE(error.keyPath(), "worldId");
        }
    }

    void manifestDefaults()
    {
        // The manifest has no "worlds" key and an explicit null indentSize; both fall back to
        // their defaults (no worlds, indent 4).
        const ContentFolder folder({{"manifest.json", R"j({"packId": "p", "name": "n", "language": "python",
                                                          "indentSize": null})j"}});
        const ContentPackPtr pack = ContentLoader::loadPack();
        QVERIFY(pack->worlds.empty());
        QCOMPARE(pack->indentSize, 4);
    }

    void aNameListedTwiceGivesTwoEqualWorlds()
    {
        // The same world file listed twice is not merged: the loader yields two separate World
        // records whose JSON is equal.
        const ContentFolder folder({{"manifest.json", R"j({"packId": "p", "name": "n", "language": "python",
                                                          "worlds": ["w.json", "w.json"]})j"},
                                    {"w.json", validWorld}});
        const ContentPackPtr pack = ContentLoader::loadPack();
        QCOMPARE(worldIds(*pack), QStringList({"w", "w"}));
        QVERIFY(pack->worlds[0]->toJson() == pack->worlds[1]->toJson());
    }

    void textsAreCachedButRecordsAreNew()
    {
        const ContentFolder folder({{"manifest.json", validManifest}, {"w.json", validWorld}});
        const ContentPackPtr first = ContentLoader::loadPack();
        // Both files change on disk between the loads, and the manifest becomes invalid. The
        // second load still sees the title "Mundo" and does not fail, so file texts read once are
        // reused. The pointer checks show the pack and world records are built anew each time.
        folder.write(QStringLiteral("w.json"), QStringLiteral(R"j({"worldId": "w", "title": "Cambiado"})j"));
        folder.write(QStringLiteral("manifest.json"), QStringLiteral("roto"));
        const ContentPackPtr second = ContentLoader::loadPack();
        QCOMPARE(second->worlds.at(0)->title, "Mundo");
        QVERIFY(second != first);
        QVERIFY(second->worlds[0] != first->worlds[0]);
    }

    // Every failure ends the whole load and names the file and key at fault.
    void failures_data()
    {
        QTest::addColumn<Files>("files");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("keyPath");

        // Parses the valid manifest and overwrites the patch's top-level keys (null included)
        // before writing it back as text, so each row differs from a loadable pack in one key.
        const auto manifestWith = [](const QString &patch) {
            Json manifest = Json::parse(validManifest.toStdString());
            manifest.update(Json::parse(patch.toStdString()));
            return QString::fromStdString(manifest.dump());
        };
        // An empty key path marks a fault in the file as a whole: missing, not JSON, or not an
        // object.
        QTest::newRow("no manifest") << Files{} << "manifest.json" << "";
        QTest::newRow("manifest not JSON") << Files{{"manifest.json", "{\"packId\": "}} << "manifest.json" << "";
        QTest::newRow("manifest a list") << Files{{"manifest.json", "[]"}} << "manifest.json" << "";
        QTest::newRow("packId a number")
            << Files{{"manifest.json", manifestWith(R"j({"packId": 7})j")}, {"w.json", validWorld}}
            << "manifest.json" << "packId";
        // packId is wrong and the world is broken, yet the expected error is from w.json. The
        // listed worlds are therefore read before packId is checked.
        QTest::newRow("world checked before packId")
            << Files{{"manifest.json", manifestWith(R"j({"packId": 7})j")}, {"w.json", "{}"}} << "w.json" << "worldId";
        // This manifest has no worlds, so the missing name is the only fault left to report.
        QTest::newRow("name absent")
            << Files{{"manifest.json", R"j({"packId": "p", "language": "python"})j"}} << "manifest.json" << "name";
        QTest::newRow("language null")
            << Files{{"manifest.json", manifestWith(R"j({"language": null})j")}, {"w.json", validWorld}}
            << "manifest.json" << "language";
        // 2.0 is refused even though it is whole; integers must be written without a fraction.
        QTest::newRow("indentSize with fraction")
            << Files{{"manifest.json", manifestWith(R"j({"indentSize": 2.0})j")}, {"w.json", validWorld}}
            << "manifest.json" << "indentSize";
        // Together with indentSizeBoundsAreAccepted, these rows fix the accepted range at 0 to 16
        // inclusive.
        QTest::newRow("indentSize negative")
            << Files{{"manifest.json", manifestWith(R"j({"indentSize": -1})j")}, {"w.json", validWorld}}
            << "manifest.json" << "indentSize";
        QTest::newRow("indentSize too large")
            << Files{{"manifest.json", manifestWith(R"j({"indentSize": 17})j")}, {"w.json", validWorld}}
            << "manifest.json" << "indentSize";
        QTest::newRow("worlds not a list")
            << Files{{"manifest.json", manifestWith(R"j({"worlds": "w.json"})j")}} << "manifest.json" << "worlds";
        // Index 1 names the second entry in the list; the valid first entry is not reported.
        QTest::newRow("world name not a text")
            << Files{{"manifest.json", manifestWith(R"j({"worlds": ["w.json", 3]})j")}, {"w.json", validWorld}}
            << "manifest.json" << "worlds[1]";
        QTest::newRow("world missing") << Files{{"manifest.json", validManifest}} << "w.json" << "";
        QTest::newRow("world not JSON") << Files{{"manifest.json", validManifest}, {"w.json", "{,}"}} << "w.json" << "";
        QTest::newRow("world a list") << Files{{"manifest.json", validManifest}, {"w.json", "[]"}} << "w.json" << "";
        QTest::newRow("bad challenge")
            << Files{{"manifest.json", validManifest},
                     {"w.json", R"j({"worldId": "w", "title": "t", "challenges": [{"id": "c", "title": "t"}]})j"}}
            << "w.json" << "challenges[0].prompt";
        // The first world loads; the second fails on an order of 1.5, so the fault names the
        // second file.
        QTest::newRow("second world broken")
            << Files{{"manifest.json", manifestWith(R"j({"worlds": ["w.json", "x.json"]})j")},
                     {"w.json", validWorld}, {"x.json", R"j({"worldId": "x", "title": "t", "order": 1.5})j"}}
            << "x.json" << "order";
    }
    void failures()
    {
        QFETCH(Files, files);
        QFETCH(QString, file);
        QFETCH(QString, keyPath);
        const ContentFolder folder(files);
        try {
            ContentLoader::loadPack();
            QFAIL("loaded");
        } catch (const ContentError &error) {
            QCOMPARE(error.file(), file);
            QCOMPARE(error.keyPath(), keyPath);
            // The message must also quote the file name, e.g. "w.json" between double quotes.
            QVERIFY2(error.message().contains(u'"' + file + u'"'), qPrintable(error.message()));
        }
    }

    void indentSizeBoundsAreAccepted_data()
    {
        QTest::addColumn<int>("indentSize");
        QTest::newRow("0") << 0;
        QTest::newRow("16") << 16;
    }
    void indentSizeBoundsAreAccepted()
    {
        QFETCH(int, indentSize);
        // %1 is filled by arg() with the bound under test, giving a manifest whose indentSize is 0
        // or 16.
        const ContentFolder folder({{"manifest.json", QStringLiteral(R"j({"packId": "p", "name": "n",
                                                          "language": "python", "indentSize": %1})j")
                                                          .arg(indentSize)}});
        QCOMPARE(ContentLoader::loadPack()->indentSize, indentSize);
    }
};

// QTEST_GUILESS_MAIN runs the tests without a GUI application, since only files and records are
// involved.
QTEST_GUILESS_MAIN(TestContentLoader)
#include "test_content_loader.moc"
