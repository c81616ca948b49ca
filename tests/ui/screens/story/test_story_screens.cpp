/*
 * Tests the introduction page and the pages that tell each world's story: their texts, mission and
 * element cards, close controls, presses by keys and by assistive technology, layout without
 * clipping, the cutting of block templates into text and holes, and the turns of world colours.
 * Each page is shown through Shown, which puts an empty Page beneath it in a WindowRoot, so a
 * close is seen as the stack falling back to depth 1. Helpers find styled texts and cards by
 * object name, ordering cards by height on screen. initTestCase points the data folder at the
 * source tree and loads the content pack once; the world tests, and the rows of the clipping test,
 * read that pack.
 */
#include "engine/base/data_folder.h"
#include "models/content_loader.h"
#include "paint/theme.h"
#include "ui/kit/animations.h"
#include "ui/kit/card_frame.h"
#include "ui/kit/window_root.h"
#include "ui/screens/story/game_intro_screen.h"
#include "ui/screens/story/mini_block_preview.h"
#include "ui/screens/story/world_color.h"
#include "ui/screens/story/world_story_screen.h"
#include "ui/widgets/pixel_panel.h"
#include "ui/widgets/styled_text.h"

#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include <optional>

using namespace zemarill;
using Piece = MiniBlockPreview::Piece;

namespace {

QString textOf(const QWidget &page, const char *objectName)
{
    const auto *text = page.findChild<StyledText *>(QString::fromLatin1(objectName));
    return text ? text->text() : QStringLiteral("<none>");
}

QStringList textsIn(const QList<CardFrame *> &cards, const char *objectName)
{
    QStringList texts;
    for (const CardFrame *card : cards)
        texts.append(textOf(*card, objectName));
    return texts;
}

// The cards of the list, top to bottom.
QList<CardFrame *> cardsOf(const QWidget &page, const char *objectName)
{
    // findChildren searches recursively and does not follow the layout; sorting by y(), which is
    // relative to each card's parent, gives top-to-bottom order for cards stacked in one column.
    QList<CardFrame *> cards = page.findChildren<CardFrame *>(QString::fromLatin1(objectName));
    std::sort(cards.begin(), cards.end(), [](const QWidget *a, const QWidget *b) { return a->y() < b->y(); });
    return cards;
}

std::shared_ptr<World> worldWith(std::optional<WorldStory> story)
{
    // Order 3 matches the worldColor(3) the callers pass; a nullopt story tests the fallback to
    // the world's title and description.
    auto world = std::make_shared<World>();
    world->worldId = QStringLiteral("prueba");
    world->title = QStringLiteral("Mundo de prueba");
    world->description = QStringLiteral("Un mundo sin historia.");
    world->order = 3;
    world->story = std::move(story);
    return world;
}

StoryElement element(std::optional<QString> category, std::optional<QString> blockTemplate, std::optional<QString> example)
{
    // The first four fields are fixed; the category, block template and example are chosen per
    // call, so each test decides which parts its card may show.
    return {QStringLiteral("🔢"), QStringLiteral("Números"), QStringLiteral("3 + 4"), QStringLiteral("Se suman."),
            std::move(category), std::move(blockTemplate), std::move(example)};
}

// A page on top of another, in a window of the size, laid out.
struct Shown {
    WindowRoot root;
    Page *page;

    Shown(std::unique_ptr<Page> shown, QSize size = QSize(1280, 720))
    {
        // The empty Page beneath makes the shown page the second one, so closing it pops back to
        // depth 1 instead of emptying the stack.
        root.pages().push(std::make_unique<Page>());
        page = shown.get();
        root.pages().push(std::move(shown));
        root.resize(size);
        root.show();
        // Lets the pending layout run, so the checks read laid-out sizes and positions.
        QApplication::processEvents();
    }
};

// What would show a text or a picture cut off: a widget outside its parent, narrower than its
// widest word or shorter than its text needs at its width.
QStringList clipped(const QWidget &list)
{
    QStringList faults;
    const auto name = [](const QWidget *widget) {
        const auto *text = qobject_cast<const StyledText *>(widget);
        return QStringLiteral("%1 %2").arg(widget->metaObject()->className(), text ? text->text().left(30) : widget->objectName());
    };
    // Every descendant at any depth is checked, not only direct children.
    for (const QWidget *widget : list.findChildren<QWidget *>()) {
        // Widgets hidden relative to the list cannot show a cut, so they are skipped.
        if (!widget->isVisibleTo(&list))
            continue;
        const QWidget *parent = widget->parentWidget();
        // geometry() is in the parent's coordinates, so it is compared with the parent's own
        // rectangle placed at the origin.
        if (!QRect(QPoint(0, 0), parent->size()).contains(widget->geometry()))
            faults.append(name(widget) + QStringLiteral(" outside its parent"));
        // For widgets whose height depends on width, such as wrapping text, the height must reach
        // what the current width needs.
        if (widget->hasHeightForWidth() && widget->height() < widget->heightForWidth(widget->width()))
            faults.append(name(widget) + QStringLiteral(" too short"));
        if (widget->width() < widget->minimumSizeHint().width())
            faults.append(name(widget) + QStringLiteral(" too narrow"));
        // A QLabel must also be as wide as its full sizeHint; narrower, its text is cut.
        if (qobject_cast<const QLabel *>(widget) && widget->width() < widget->sizeHint().width())
            faults.append(name(widget) + QStringLiteral(" cut"));
    }
    return faults;
}

} // namespace

class TestStoryScreens : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        Animations::setEnabled(false);
        // The data folder points at the source tree while m_data holds the override; loadPack
        // reads the course from it.
        m_data.emplace(QStringLiteral(SOURCE_ROOT));
        m_pack = ContentLoader::loadPack();
    }

    void cleanupTestCase() { m_data.reset(); }

    void theIntroductionTellsTheMission()
    {
        const Shown shown(std::make_unique<GameIntroScreen>());
        const Page &intro = *shown.page;
        QCOMPARE(intro.findChild<QLabel *>(QStringLiteral("screenTitle"))->text(), QStringLiteral("Capítulo #1"));
        QCOMPARE(textOf(intro, "chapterHeading"), QStringLiteral("CAPÍTULO #1"));
        QCOMPARE(textOf(intro, "chapterTitle"), QStringLiteral("Bienvenido al Ondrelia"));
        QVERIFY(textOf(intro, "chapterText").startsWith(QStringLiteral("El Ondrelia es un mundo hecho de bloques")));
        QVERIFY(textOf(intro, "chapterText").endsWith(QStringLiteral("en el idioma de Python.")));
        QCOMPARE(textOf(intro, "sectionHeading"), QStringLiteral("Tu misión"));

        const QList<CardFrame *> cards = cardsOf(intro, "missionCard");
        QCOMPARE(textsIn(cards, "missionTitle"),
                 (QStringList{"Arma bloques", "Explora mundos", "Diviértete aprendiendo"}));
        QStringList emoji;
        for (const CardFrame *card : cards)
            emoji.append(card->findChild<QLabel *>()->text());
        // The map emoji carries the variation selector U+FE0F, so it is written with an escape;
        // the comparison is exact on every code unit.
        QCOMPARE(emoji, (QStringList{"🧩", QStringLiteral("🗺\uFE0F"), "🎉"}));
        QCOMPARE(textOf(*cards.at(2), "missionText"),
                 QStringLiteral("El objetivo es aprender a programar... ¡pasándola bien en el camino!"));
        QCOMPARE(intro.findChild<QPushButton *>(QStringLiteral("storyCloseButton"))->text(),
                 QStringLiteral("¡Entendido, empecemos!"));
    }

    void aWorldOfTheCourseShowsItsChapter()
    {
        const WorldPtr world = m_pack->worlds.front();
        // The test depends on the pack's first world having order 1, which makes its colour the
        // first in the cycle.
        QCOMPARE(world->order, 1);
        const Shown shown(std::make_unique<WorldStoryScreen>(world, worldColor(world->order)));
        const Page &story = *shown.page;
        QCOMPARE(story.findChild<QLabel *>(QStringLiteral("screenTitle"))->text(), QStringLiteral("Pradera de los Ecos"));
        // The same colour that worldColorsTakeTurns expects for order 1, showing the panel takes
        // worldColor(order).
        QCOMPARE(story.findChild<PixelPanel *>(QStringLiteral("chapterPanel"))->look().color, QColor::fromRgba(0xFF306998));
        QCOMPARE(textOf(story, "chapterHeading"), QStringLiteral("CAPÍTULO DEL ONDRELIA"));
        QCOMPARE(textOf(story, "chapterTitle"), QStringLiteral("Capítulo 1: El despertar de Py"));
        QCOMPARE(textOf(story, "chapterText"), world->story->intro);
        QCOMPARE(textOf(story, "sectionHeading"), QStringLiteral("Lo que encontrarás en este mundo"));

        const QList<CardFrame *> cards = cardsOf(story, "elementCard");
        // One card per element of the world's story, in order (the course may add some).
        QStringList names;
        for (const StoryElement &element : world->story->elements)
            names.append(element.name);
        QCOMPARE(textsIn(cards, "elementName"), names);
        QCOMPARE(names.front(), QStringLiteral("Imprimir"));
        QCOMPARE(cards.front()->findChild<QLabel *>(QStringLiteral("elementConcept"))->text(), QStringLiteral("print()"));
        QCOMPARE(textOf(*cards.front(), "elementExample"), QStringLiteral("print(\"Hola, Ondrelia\")"));
        const auto *block = cards.front()->findChild<MiniBlockPreview *>();
        QVERIFY(block);
        QCOMPARE(block->shape().color(), categoryColor(u"salida"));
        // One label named "hole" per hole of the first element's block template.
        QCOMPARE(block->findChildren<QLabel *>(QStringLiteral("hole")).size(), 1);
        QCOMPARE(cards.back()->findChild<MiniBlockPreview *>()->shape().color(), categoryColor(u"comentario"));
        QCOMPARE(story.findChild<QPushButton *>(QStringLiteral("storyCloseButton"))->text(),
                 QStringLiteral("Entendido, ¡a explorar!"));
    }

    void aWorldWithoutAStoryShowsItsTitleAndDescription()
    {
        // With no story the title and description stand in for the chapter, and no concept section
        // is built.
        const Shown shown(std::make_unique<WorldStoryScreen>(worldWith(std::nullopt), worldColor(3)));
        QCOMPARE(textOf(*shown.page, "chapterTitle"), QStringLiteral("Mundo de prueba"));
        QCOMPARE(textOf(*shown.page, "chapterText"), QStringLiteral("Un mundo sin historia."));
        QVERIFY(!shown.page->findChild<StyledText *>(QStringLiteral("sectionHeading")));
        QVERIFY(cardsOf(*shown.page, "elementCard").isEmpty());
    }

    void aStoryWithoutElementsHasNoConceptSection()
    {
        const Shown shown(std::make_unique<WorldStoryScreen>(
            worldWith(WorldStory{QStringLiteral("Capítulo 3"), QStringLiteral("Había una vez."), {}}), worldColor(3)));
        QCOMPARE(textOf(*shown.page, "chapterTitle"), QStringLiteral("Capítulo 3"));
        QCOMPARE(textOf(*shown.page, "chapterText"), QStringLiteral("Había una vez."));
        QVERIFY(!shown.page->findChild<StyledText *>(QStringLiteral("sectionHeading")));
    }

    void aConceptCardShowsOnlyWhatItsElementHas()
    {
        WorldStory story{QStringLiteral("Capítulo 3"), QStringLiteral("Había una vez."), {}};
        // The first element has only a template, no category and no example; the second has a
        // category and an example but no template, so each card must leave out what its element
        // lacks.
        story.elements = {element(std::nullopt, QStringLiteral("print({0})"), std::nullopt),
                          element(QStringLiteral("variables"), std::nullopt, QStringLiteral("n = 3 + 4"))};
        const Shown shown(std::make_unique<WorldStoryScreen>(worldWith(story), worldColor(3)));
        const QList<CardFrame *> cards = cardsOf(*shown.page, "elementCard");
        QCOMPARE(cards.size(), 2);
        // Without a category the block takes the colours of "general".
        const auto *block = cards.at(0)->findChild<MiniBlockPreview *>();
        QVERIFY(block);
        QCOMPARE(block->shape().color(), categoryColor(u"general"));
        QCOMPARE(block->shape().darkColor(), categoryColorDark(u"general"));
        QVERIFY(!cards.at(0)->findChild<StyledText *>(QStringLiteral("elementExample")));
        // No template means no block preview at all, even with a category.
        QVERIFY(!cards.at(1)->findChild<MiniBlockPreview *>());
        QCOMPARE(textOf(*cards.at(1), "elementExample"), QStringLiteral("n = 3 + 4"));
    }

    void aBlockTemplateIsCutAtItsHoles_data()
    {
        QTest::addColumn<QString>("blockTemplate");
        // Each Piece pairs a hole flag with its text, holes keeping their braces.
        QTest::addColumn<std::vector<Piece>>("pieces");
        const auto text = [](const char *t) { return Piece{false, QString::fromUtf8(t)}; };
        const auto hole = [](const char *t) { return Piece{true, QString::fromUtf8(t)}; };
        QTest::newRow("no hole: one text") << "break" << std::vector<Piece>{text("break")};
        QTest::newRow("one hole inside") << "print({0})" << std::vector<Piece>{text("print("), hole("{0}"), text(")")};
        QTest::newRow("holes at both ends") << "{0} = {1}" << std::vector<Piece>{hole("{0}"), text(" = "), hole("{1}")};
        QTest::newRow("holes side by side") << "{0}{1}" << std::vector<Piece>{hole("{0}"), hole("{1}")};
        // A hole may hold more than one digit: "{12}x" gives the hole "{12}" then the text "x".
        QTest::newRow("a hole of two digits") << "{12}x" << std::vector<Piece>{hole("{12}"), text("x")};
        // Braces around anything but digits are not a hole and stay in the text.
        QTest::newRow("braces without digits are text") << "d = {a}" << std::vector<Piece>{text("d = {a}")};
        // An empty template yields no pieces, not one empty text.
        QTest::newRow("empty") << "" << std::vector<Piece>{};
    }

    void aBlockTemplateIsCutAtItsHoles()
    {
        QFETCH(QString, blockTemplate);
        QFETCH(std::vector<Piece>, pieces);
        QVERIFY(MiniBlockPreview::pieces(blockTemplate) == pieces);
    }

    void theButtonAndTheBackArrowClose_data()
    {
        QTest::addColumn<QString>("control");
        QTest::newRow("button") << "storyCloseButton";
        QTest::newRow("back arrow") << "backButton";
    }

    void theButtonAndTheBackArrowClose()
    {
        QFETCH(QString, control);
        Shown shown(std::make_unique<GameIntroScreen>());
        // Either control pops the page, leaving only the empty Page beneath.
        shown.page->findChild<QAbstractButton *>(control)->click();
        QCOMPARE(shown.root.pages().depth(), 1);
    }

    // "¡Entendido, empecemos!" presses with Return as with Space, and through assistive technology;
    // reached with the keys, it shows where the focus is.
    void theButtonPressesByTheKeys_data()
    {
        QTest::addColumn<int>("key"); // 0: the accessible press
        QTest::newRow("return") << int(Qt::Key_Return);
        QTest::newRow("enter") << int(Qt::Key_Enter);
        QTest::newRow("space") << int(Qt::Key_Space);
        QTest::newRow("assistive technology") << 0;
    }
    void theButtonPressesByTheKeys()
    {
        QFETCH(int, key);
        Shown shown(std::make_unique<GameIntroScreen>());
        QApplication::setActiveWindow(&shown.root);
        auto *button = shown.page->findChild<QPushButton *>(QStringLiteral("storyCloseButton"));
        // TabFocusReason gives the button focus as if reached by the keys.
        button->setFocus(Qt::TabFocusReason);
        if (key == 0) {
            QAccessible::queryAccessibleInterface(button)->actionInterface()->doAction(
                QAccessibleActionInterface::pressAction());
        } else {
            // A lone Shift press counts as keyboard use; after it the ring named focusRing must be
            // visible around the focused button.
            QTest::keyClick(button, Qt::Key_Shift);
            const QWidget *ring = shown.root.findChild<QWidget *>(QStringLiteral("focusRing"));
            QVERIFY(ring && ring->isVisible());
            QTest::keyClick(button, Qt::Key(key));
        }
        // QTRY waits, so the close may happen after the press returns.
        QTRY_COMPARE(shown.root.pages().depth(), 1);
    }

    void everyStoryShowsWithoutClipping_data()
    {
        QTest::addColumn<int>("world"); // 0: the introduction
        QTest::addColumn<QSize>("size");
        // Each of two widths gets one row for the introduction and one per world of the pack; 700
        // px tests the narrow layout.
        for (const QSize size : {QSize(1280, 720), QSize(700, 720)}) {
            QTest::addRow("introduction at %d", size.width()) << 0 << size;
            for (const WorldPtr &world : m_pack->worlds)
                QTest::addRow("world %d at %d", world->order, size.width()) << world->order << size;
        }
    }

    void everyStoryShowsWithoutClipping()
    {
        QFETCH(int, world);
        QFETCH(QSize, size);
        std::unique_ptr<StoryPage> page;
        if (world == 0) {
            page = std::make_unique<GameIntroScreen>();
        } else {
            // Looks the world up by order; every row came from the same pack, so one is found.
            const auto found = std::find_if(m_pack->worlds.begin(), m_pack->worlds.end(),
                                            [world](const WorldPtr &w) { return w->order == world; });
            page = std::make_unique<WorldStoryScreen>(*found, worldColor(world));
        }
        // The reference is taken before the pointer moves into Shown; the page itself stays alive,
        // now owned by the page stack.
        const QScrollArea &list = page->scrollArea();
        const Shown shown(std::move(page), size);
        QCOMPARE(clipped(*list.widget()), QStringList());
        // The content is never wider than the viewport, so nothing needs horizontal scrolling.
        QVERIFY(list.widget()->width() <= list.viewport()->width());
        // Either the list scrolls vertically or its content fits the viewport's height.
        QVERIFY(list.verticalScrollBar()->maximum() > 0 || list.widget()->height() <= list.viewport()->height());
    }

    void worldColorsTakeTurns_data()
    {
        QTest::addColumn<int>("order");
        QTest::addColumn<QColor>("color");
        // Colours repeat every four orders, with the index being (order - 1) taken modulo 4
        // without going negative.
        QTest::newRow("1") << 1 << QColor::fromRgba(0xFF306998);
        QTest::newRow("2") << 2 << QColor::fromRgba(0xFFE8B900);
        QTest::newRow("3") << 3 << QColor::fromRgba(0xFF4B8BBE);
        QTest::newRow("4") << 4 << QColor::fromRgba(0xFF1B4965);
        QTest::newRow("5: again the first") << 5 << QColor::fromRgba(0xFF306998);
        // Order 0: (0 - 1) wraps to index 3, the fourth colour; order -1: (-1 - 1) wraps to index
        // 2, the third.
        QTest::newRow("0: the last") << 0 << QColor::fromRgba(0xFF1B4965);
        QTest::newRow("-1") << -1 << QColor::fromRgba(0xFF4B8BBE);
    }

    void worldColorsTakeTurns()
    {
        QFETCH(int, order);
        QFETCH(QColor, color);
        QCOMPARE(worldColor(order), color);
    }

private:
    // Held in an optional so cleanupTestCase can end the override before the application closes.
    std::optional<DataFolderOverride> m_data;
    ContentPackPtr m_pack;
};

QTEST_MAIN(TestStoryScreens)
#include "test_story_screens.moc"
