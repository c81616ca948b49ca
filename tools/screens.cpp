// Renders every screen, dialog, sheet and state it knows to PNG files, offscreen, with animations
// off, for a person to look at:
//   screens <folder> [--scale N]
// Each state is drawn at 1280 × 720 and, where the layout changes, at a narrow 700 × 720.

#include "engine/base/data_folder.h"
#include "engine/program/block_tables.h"
#include "models/content_loader.h"
#include "paint/image_assets.h"
#include "paint/theme.h"
#include "services/service_context.h"
#include "sample_program.h"
#include "support/program_builder.h"
#include "tool_args.h"
#include "ui/kit/animations.h"
#include "ui/kit/bottom_sheet.h"
#include "ui/kit/dialog_overlay.h"
#include "ui/kit/drag_controller.h"
#include "ui/kit/labels.h"
#include "ui/kit/message_bar.h"
#include "ui/kit/page_stack.h"
#include "ui/kit/popup_menu.h"
#include "ui/canvases/blocks/blocks_canvas.h"
#include "ui/kit/window_root.h"
#include "ui/dialogs/function_reference_sheet.h"
#include "ui/screens/challenge/challenge_screen.h"
#include "ui/screens/challenge/hole_editing.h"
#include "ui/screens/challenge/turtle_world_sheet.h"
#include "ui/screens/splash/splash_logo.h"
#include "ui/screens/splash/splash_screen.h"
#include "ui/screens/story/game_intro_screen.h"
#include "ui/screens/story/world_color.h"
#include "ui/screens/story/world_story_screen.h"
#include "ui/widgets/scratch_block.h"
#include "ui/widgets/theme_widgets.h"

#include <QApplication>
#include <QDeadlineTimer>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTextStream>
#include <QVBoxLayout>

#include <functional>
#include <memory>

using namespace zemarill;

namespace {

const QSize wide(1280, 720);
const QSize narrow(700, 720);

// A stand-in page for the kit's pictures: a title, a row of blocks and one drop target that
// shows its hover the way the workspace's seams do.
class SamplePage final : public Page, public DropTargetProvider {
public:
    SamplePage()
    {
        setObjectName(QStringLiteral("samplePage"));
        setAutoFillBackground(true);
        QPalette background = palette();
        background.setColor(QPalette::Window, QColor::fromRgba(0xFFF5F7FA));
        setPalette(background);
        auto *column = new QVBoxLayout(this);
        column->setContentsMargins(24, 20, 24, 20);
        QLabel *title = plainTextLabel(QStringLiteral("Mundo 1 · Hola, Python"), this);
        title->setFont(fontWithPixelSize(displayFamily.toString(), 24, 700));
        column->addWidget(title);
        for (const QString &category : {QStringLiteral("salida"), QStringLiteral("variables"), QStringLiteral("control")}) {
            QLabel *text = plainTextLabel(QStringLiteral("print(\"Hola\")"), nullptr);
            text->setFont(blockTextStyle(category).font());
            text->setStyleSheet(QStringLiteral("color: %1;").arg(categoryTextColor(category).name()));
            auto *block = new ScratchBlock({categoryColor(category), categoryColorDark(category),
                                            BlockShapeStyle::trapezoid, QMargins(12, 10, 12, 9)},
                                           text, this);
            column->addWidget(block, 0, Qt::AlignLeft);
        }
        column->addStretch(1);
    }

    QRect dropZone() const { return QRect(24, 240, width() - 48, 120); }

    std::vector<TargetId> dropTargetsAt(QPointF at) const override
    {
        return dropZone().contains(at.toPoint()) ? std::vector<TargetId>{1} : std::vector<TargetId>{};
    }
    bool acceptsDrop(TargetId, const DragPayload &) const override { return true; }
    void setDropHover(std::optional<TargetId> target) override
    {
        m_hovered = target.has_value();
        update();
    }
    void dropOn(TargetId, const DragPayload &) override {}

protected:
    void paintEvent(QPaintEvent *event) override
    {
        Page::paintEvent(event);
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const QColor accent = QColor::fromRgba(0xFF306998);
        painter.setPen(QPen(accent, m_hovered ? 1.5 : 1, m_hovered ? Qt::SolidLine : Qt::DashLine));
        QColor fill = accent;
        fill.setAlphaF(m_hovered ? 0.28 : 0.06);
        painter.setBrush(fill);
        painter.drawRoundedRect(QRectF(dropZone()), 8, 8);
    }

private:
    bool m_hovered = false;
};

struct Screens {
    QDir folder;
    double scale;
    int written = 0;

    // The widget as drawn (at its own size, or the window's), saved as "<name>_<window size>.png".
    void save(QWidget &widget, const QString &name, QSize size, QSize drawnSize = {})
    {
        QImage image((drawnSize.isValid() ? drawnSize : size) * scale, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(scale);
        image.fill(Qt::white);
        widget.render(&image);
        const QString file = QStringLiteral("%1_%2x%3.png").arg(name).arg(size.width()).arg(size.height());
        if (image.save(folder.filePath(file)))
            ++written;
        else
            QTextStream(stderr) << "no se pudo escribir " << file << '\n';
    }

    // One state: a fresh window of each size, set up, then drawn.
    void add(const QString &name, const std::function<void(WindowRoot &)> &setUp, bool alsoNarrow = true)
    {
        for (const QSize size : alsoNarrow ? QList<QSize>{wide, narrow} : QList<QSize>{wide}) {
            WindowRoot root;
            root.resize(size);
            root.pages().push(std::make_unique<SamplePage>());
            root.show();
            setUp(root);
            QApplication::processEvents();
            save(root, name, size);
        }
    }
};

std::unique_ptr<DialogOverlay> sampleDialog()
{
    return std::make_unique<DialogOverlay>(
        QStringLiteral("¿Reemplazar el programa?"),
        DialogOverlay::textBody(QStringLiteral("Los bloques que tienes ahora en el lienzo se perderán.")),
        std::vector<DialogAction>{{QStringLiteral("Cancelar"), QStringLiteral("cancel"), 0},
                                  {QStringLiteral("Reemplazar"), QStringLiteral("replace"), 1,
                                   DialogAction::Style::filled, true}});
}

std::unique_ptr<BottomSheet> sampleSheet()
{
    return std::make_unique<BottomSheet>(QStringLiteral("Elige una opción"), [](BottomSheet &) {
        auto content = std::make_unique<QWidget>();
        auto *column = new QVBoxLayout(content.get());
        column->setContentsMargins(12, 0, 12, 0);
        for (const QString &option : {QStringLiteral("\"Hola\""), QStringLiteral("edad"), QStringLiteral("10"),
                                      QStringLiteral("Escribirlo yo")}) {
            QPushButton *row = accessibleButton(option, QString(), content.get());
            row->setStyleSheet(QStringLiteral("QPushButton { text-align: left; padding: 10px; border: none;"
                                              " background: transparent; }"));
            row->setFont(monoStyle().font());
            column->addWidget(row);
        }
        return content;
    });
}

// Every picture of the catalogue at a drawn size, on the light page and on the dark one.
void addImages(Screens &screens)
{
    const QSize size = wide;
    QImage sheet(size * screens.scale, QImage::Format_ARGB32_Premultiplied);
    sheet.setDevicePixelRatio(screens.scale);
    QPainter painter(&sheet);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.fillRect(QRect(0, 0, size.width(), size.height() / 2), QColor::fromRgba(0xFFF5F7FA));
    painter.fillRect(QRect(0, size.height() / 2, size.width(), size.height() / 2), QColor::fromRgba(0xFF1B1B1F));
    constexpr int cell = 58;
    const int columns = size.width() / cell;
    int i = 0;
    for (const QStringView name : images::allPictures) {
        const QImage picture(dataPath(name.toString()));
        const QSizeF drawn = picture.size().scaled(QSize(44, 44), Qt::KeepAspectRatio);
        for (const int half : {0, size.height() / 2}) {
            const QPointF at(8 + (i % columns) * cell, half + 8 + (i / columns) * cell);
            painter.drawImage(QRectF(at, drawn), picture);
        }
        ++i;
    }
    painter.end();
    if (sheet.save(screens.folder.filePath(QStringLiteral("kit_images_1280x720.png"))))
        ++screens.written;
}

void addKit(Screens &screens)
{
    addImages(screens);
    screens.add(QStringLiteral("kit_page"), [](WindowRoot &) {});
    screens.add(QStringLiteral("kit_dialog"), [](WindowRoot &root) { root.open(sampleDialog()); });
    screens.add(QStringLiteral("kit_sheet_over_dialog"), [](WindowRoot &root) {
        root.open(sampleDialog());
        root.open(sampleSheet());
    });
    screens.add(QStringLiteral("kit_menu"), [](WindowRoot &root) {
        root.open(std::make_unique<PopupMenu>(QStringList{QStringLiteral("libre"), QStringLiteral("envolver"),
                                                          QStringLiteral("rebotar"), QStringLiteral("pared")},
                                              2, QRect(24, 180, 160, 28)));
    });
    screens.add(QStringLiteral("kit_message"), [](WindowRoot &root) {
        root.messages().showMessage(QStringLiteral("Programa «mi_juego» guardado"));
    });
    screens.add(QStringLiteral("kit_drag_over_target"), [](WindowRoot &root) {
        QPixmap image(180, 40);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(categoryColor(u"salida"));
        painter.setPen(QPen(categoryColorDark(u"salida"), 2));
        painter.drawRoundedRect(QRectF(1, 1, 178, 38), 6, 6);
        painter.end();
        const QPoint over = root.mapToGlobal(QPoint(300, 300));
        root.drags().begin(VariableName{QStringLiteral("edad")}, image, QPoint(30, 20), over);
    });
}

// A screen given by its own set-up instead of the sample page.
struct ScreenShot {
    QString name;
    std::function<std::unique_ptr<Page>()> make;
    std::function<void(Page &)> setUp = [](Page &) {};
};

void addScreen(Screens &screens, const ScreenShot &shot)
{
    for (const QSize size : {wide, narrow}) {
        WindowRoot root;
        root.resize(size);
        root.pages().push(shot.make());
        root.show();
        shot.setUp(*root.pages().top());
        QApplication::processEvents();
        QApplication::processEvents();
        screens.save(root, shot.name, size);
    }
}

// A story screen in the window, and its whole scrolling list at the window's width, to see that
// nothing of it is cut.
void addStoryScreen(Screens &screens, const QString &name, const std::function<std::unique_ptr<StoryPage>()> &make)
{
    addScreen(screens, {name, make});
    for (const QSize size : {wide, narrow}) {
        WindowRoot root;
        root.resize(size);
        root.pages().push(make());
        root.show();
        QApplication::processEvents();
        QWidget &list = *static_cast<StoryPage *>(root.pages().top())->scrollArea().widget();
        const QSize whole(list.width(), list.heightForWidth(list.width()));
        list.resize(whole);
        QApplication::processEvents();
        screens.save(list, name + QStringLiteral("_list"), size, whole);
    }
}

// The splash on work that is done at once and sounds nothing.
SplashWork quietSplash()
{
    const auto done = []() -> QCoro::Task<> { co_return; };
    return {.loadProgress = done,
            .startAccount = done,
            .startWhenShown = [] {},
            .hasSeenIntro = []() -> QCoro::Task<bool> { co_return true; },
            .markIntroSeen = done};
}

void addStartScreens(Screens &screens)
{
    addScreen(screens, {QStringLiteral("splash"), [] { return std::make_unique<SplashScreen>(quietSplash()); },
                        [](Page &page) {
                            const SplashLogo &logo = static_cast<SplashScreen &>(page).logo();
                            QDeadlineTimer deadline(10000);
                            while (!logo.hasPicture() && !deadline.hasExpired())
                                QApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
                        }});
    addStoryScreen(screens, QStringLiteral("story_intro"), [] { return std::make_unique<GameIntroScreen>(); });
    const ContentPackPtr pack = ContentLoader::loadPack();
    for (const WorldPtr &world : pack->worlds) {
        addStoryScreen(screens, QStringLiteral("story_world_%1").arg(world->order, 2, 10, QLatin1Char('0')),
                       [world] { return std::make_unique<WorldStoryScreen>(world, worldColor(world->order)); });
    }
}

ChallengeOpening freeMode()
{
    ChallengeOpening opening;
    opening.pack = std::make_shared<const ContentPack>();
    opening.title = QStringLiteral("Modo libre");
    return opening;
}

ChallengeOpening challengeMode()
{
    auto challenge = std::make_shared<Challenge>();
    challenge->id = QStringLiteral("w1_hola");
    challenge->title = QStringLiteral("Hola, mundo");
    ChallengeOpening opening = freeMode();
    opening.challenge = challenge;
    opening.title = challenge->title;
    return opening;
}

void showConsole(Page &page)
{
    auto &state = static_cast<ChallengeScreen &>(page).state();
    ChallengeScreenState::ConsoleFlags flags = state.consoleFlags();
    flags.showConsole = true;
    state.setConsoleFlags(flags);
}

ChallengeOpening secretZone()
{
    ChallengeOpening opening = freeMode();
    opening.isSecretZone = true;
    opening.title = QStringLiteral("Zona secreta");
    return opening;
}

// Lets the program run until the condition holds or the time is up.
void runUntil(const std::function<bool()> &condition, int milliseconds = 5000)
{
    const QDeadlineTimer deadline(milliseconds);
    while (!condition() && !deadline.hasExpired())
        QApplication::processEvents(QEventLoop::AllEvents, 10);
    QApplication::processEvents();
}

// Starts the program as "Ejecutar" does and lets it run until the condition holds.
void runProgram(Page &page, const QStringList &lines, const std::function<bool(RunController &)> &until)
{
    ChallengeScreenState &state = static_cast<ChallengeScreen &>(page).state();
    state.document().replaceAll(*testing::program(lines));
    state.run().runFree();
    runUntil([&state, &until] { return until(state.run()); });
}

// A run that asked, was answered, and ended: normally, or with an error.
void finishedRun(Page &page, const QString &last)
{
    runProgram(page,
               {"print({0}) | 'Hola, Python'", "for {0} in range({1}): | i | 3", "  print({0}) | 'vuelta', i, end=' · '",
                "print({0}) | ''", "{0} = input({1}) | nombre | '¿Cómo te llamas? '", "print({0}) | 'Mucho gusto,', nombre",
                last},
               [](RunController &run) { return run.inputPrompt().has_value(); });
    ChallengeScreenState &state = static_cast<ChallengeScreen &>(page).state();
    state.run().submitInput(QStringLiteral("Ada"));
    runUntil([&state] { return !state.runFlags().isRunning; });
}

void pausedRun(Page &page)
{
    runProgram(page, {"{0} = {1} | i | 0", "while {0}: | i < 10 ** 9", "  {0} += {1} | i | 1", "  print({0}) | i"},
               [](RunController &run) { return run.terminal().size() > 30; });
    ChallengeScreenState &state = static_cast<ChallengeScreen &>(page).state();
    state.run().togglePause();
    runUntil([] { return false; }, 100); // it settles at its next step
}

void fillProgram(Page &page)
{
    static_cast<ChallengeScreen &>(page).state().document().replaceAll(tools::galleryProgram().blocks);
    showConsole(page);
}

// The sample program with its first loop's first seam hovered, as during a palette drag.
void hoverSeam(Page &page)
{
    auto &screen = static_cast<ChallengeScreen &>(page);
    fillProgram(page);
    QApplication::processEvents();
    BlocksCanvas *canvas = screen.canvas();
    const PlacedBlockPtr loop = screen.state().document().blocks().at(1);
    const QRectF seam = *canvas->seamRect(ListRef{loop}, 1);
    QPixmap image(150, 36);
    image.fill(QColor::fromRgba(0xCCFFD43B));
    WindowRoot::of(&page)->drags().begin(VariableName{QStringLiteral("x")}, image, QPoint(20, 18),
                                         canvas->mapToGlobal(QPoint(int(seam.right()) - 30, int(seam.center().y()))));
}

// A long press lifted the first block and holds it over the trash.
void dragOverTrash(Page &page)
{
    auto &screen = static_cast<ChallengeScreen &>(page);
    fillProgram(page);
    QApplication::processEvents();
    BlocksCanvas *canvas = screen.canvas();
    const PlacedBlockPtr first = screen.state().document().blocks().front();
    screen.state().editor().startDrag(first);
    QWidget *trash = page.findChild<QWidget *>(QStringLiteral("clearButton"));
    QPixmap image(120, 34);
    image.fill(QColor::fromRgba(0xCC7CB342));
    QApplication::processEvents();
    WindowRoot::of(&page)->drags().begin(first, image, QPoint(20, 17), trash->mapToGlobal(trash->rect().center()));
    Q_UNUSED(canvas);
}

// The empty loop's hole while a variable's name hovers it.
void hoverHole(Page &page)
{
    auto &screen = static_cast<ChallengeScreen &>(page);
    fillProgram(page);
    QApplication::processEvents();
    const PlacedBlockPtr emptyLoop = screen.state().document().blocks().at(2);
    const QRectF hole = *screen.canvas()->holeRect(*emptyLoop, 0);
    QPixmap image(60, 28);
    image.fill(QColor::fromRgba(0xCCFF8E1B));
    WindowRoot::of(&page)->drags().begin(VariableName{QStringLiteral("x")}, image, QPoint(10, 14),
                                         screen.canvas()->mapToGlobal(hole.center().toPoint()));
}

// A tap on a hole of the sample program, as the canvas reports it.
void tapHole(Page &page, const PlacedBlockPtr &owner, int hole, bool dropdown)
{
    auto &screen = static_cast<ChallengeScreen &>(page);
    const QRectF rect = *screen.canvas()->holeRect(*owner, hole);
    const QRect anchor(screen.canvas()->mapTo(WindowRoot::of(&page), rect.topLeft().toPoint()), rect.size().toSize());
    editTappedHole(screen.state().editor(), page, HoleRef{owner, hole, std::nullopt}, dropdown, anchor,
                   [](const auto &) {});
}

void openPicker(Page &page)
{
    fillProgram(page);
    QApplication::processEvents();
    tapHole(page, static_cast<ChallengeScreen &>(page).state().document().blocks().at(2), 0, false);
}

void openTyping(Page &page)
{
    openPicker(page);
    QApplication::processEvents();
    WindowRoot::of(&page)->findChild<QPushButton *>(QStringLiteral("pickerType"))->click();
    QApplication::processEvents();
}

// The turtle's colour drop-down inside the first loop's conditional.
void openDropdownMenu(Page &page)
{
    fillProgram(page);
    QApplication::processEvents();
    const PlacedBlockPtr loop = static_cast<ChallengeScreen &>(page).state().document().blocks().at(1);
    tapHole(page, loop->children.at(1)->children.at(1), 1, true);
}

// A palette of several categories, the turtle's among them.
std::vector<BlockDefPtr> samplePalette()
{
    std::vector<BlockDefPtr> palette;
    for (const BlockTable *table : {&dataBlocks(), &soundBlocks(), &turtleMethodBlocks()})
        palette.insert(palette.end(), table->begin(), table->end());
    return palette;
}

ChallengeOpening freeModeWithPalette()
{
    ChallengeOpening opening = freeMode();
    opening.palette = samplePalette();
    return opening;
}

ChallengeOpening challengeWithPalette()
{
    ChallengeOpening opening = challengeMode();
    opening.palette = soundBlocks();
    return opening;
}

ChallengeOpening levelZero()
{
    ChallengeOpening opening = freeMode();
    opening.isLevelZero = true;
    opening.palette = {soundBlocks().front()};
    return opening;
}

void showTurtleWorld(Page &page)
{
    auto &state = static_cast<ChallengeScreen &>(page).state();
    ChallengeScreenState::ConsoleFlags flags = state.consoleFlags();
    flags.showConsole = true;
    flags.showTurtle = true;
    state.setConsoleFlags(flags);
}

void openReference(Page &page)
{
    showFunctionReferenceSheet(page, false);
}

void addChallengeScreen(Screens &screens)
{
    const auto make = [](ChallengeOpening (*opening)()) {
        return [opening] { return std::make_unique<ChallengeScreen>(opening()); };
    };
    addScreen(screens, {QStringLiteral("challenge_free_empty"), make(freeMode)});
    addScreen(screens, {QStringLiteral("challenge_free_console"), make(freeMode), showConsole});
    addScreen(screens, {QStringLiteral("challenge_mode"), make(challengeMode), showConsole});
    addScreen(screens, {QStringLiteral("challenge_run_finished"), make(freeMode),
                        [](Page &page) { finishedRun(page, QStringLiteral("print({0}) | 'fin'")); }});
    addScreen(screens, {QStringLiteral("challenge_run_error"), make(freeMode),
                        [](Page &page) { finishedRun(page, QStringLiteral("print({0}) | 10 / 0")); }});
    addScreen(screens, {QStringLiteral("challenge_run_input"), make(freeMode), [](Page &page) {
                            runProgram(page, {"print({0}) | 'Vamos a sumar.'", "{0} = int(input({1})) | a | 'Primer número: '"},
                                       [](RunController &run) { return run.inputPrompt().has_value(); });
                        }});
    addScreen(screens, {QStringLiteral("challenge_run_paused"), make(freeMode), pausedRun});
    addScreen(screens, {QStringLiteral("challenge_run_paused_secret"), make(secretZone), pausedRun});
    addScreen(screens, {QStringLiteral("challenge_turtle_view_running"), make(freeMode), [](Page &page) {
                            ChallengeScreenState &state = static_cast<ChallengeScreen &>(page).state();
                            runProgram(page,
                                       {"for {0} in range({1}): | i | 3", "  {0} = Turtle() | t",
                                        "{0} = input({1}) | a | '¿Listo? '"},
                                       [](RunController &run) { return run.inputPrompt().has_value(); });
                            ChallengeScreenState::ConsoleFlags flags = state.consoleFlags();
                            flags.showTurtle = true;
                            state.setConsoleFlags(flags);
                        }});
    addScreen(screens, {QStringLiteral("challenge_world_sheet"), make(freeMode), [](Page &page) {
                            RunController &run = static_cast<ChallengeScreen &>(page).state().run();
                            run.setEdgeModes(TurtleWorldEdgeMode::wrap, TurtleWorldEdgeMode::free);
                            showTurtleWorldSheet(*WindowRoot::of(&page), run);
                        }});
    addScreen(screens, {QStringLiteral("challenge_free_program"), make(freeMode), fillProgram});
    addScreen(screens, {QStringLiteral("challenge_hovered_seam"), make(freeMode), hoverSeam});
    addScreen(screens, {QStringLiteral("challenge_drag_over_trash"), make(freeMode), dragOverTrash});
    addScreen(screens, {QStringLiteral("challenge_hovered_hole"), make(freeMode), hoverHole});
    addScreen(screens, {QStringLiteral("challenge_value_picker"), make(freeMode), openPicker});
    addScreen(screens, {QStringLiteral("challenge_typing_dialog"), make(freeMode), openTyping});
    addScreen(screens, {QStringLiteral("challenge_dropdown_menu"), make(freeMode), openDropdownMenu});
    addScreen(screens, {QStringLiteral("palette_free"), make(freeModeWithPalette)});
    addScreen(screens, {QStringLiteral("palette_free_turtle"), make(freeModeWithPalette), showTurtleWorld});
    addScreen(screens, {QStringLiteral("palette_challenge"), make(challengeWithPalette)});
    addScreen(screens, {QStringLiteral("palette_level_zero"), make(levelZero)});
    addScreen(screens, {QStringLiteral("function_reference_sheet"), make(freeModeWithPalette), openReference});
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    const std::optional<tools::PictureArgs> args = tools::pictureArgs(application.arguments().mid(1), "screens");
    if (!args)
        return 2;
    // A settings store of its own, so that drawing the screens never touches the learner's.
    const QTemporaryDir settings;
    const ServiceContext services({.settingsFile = settings.filePath(QStringLiteral("settings.json")),
                                   .dataFolder = dataFolderOfBuild()});
    Animations::setEnabled(false);
    applyTheme(application, buildTheme());

    Screens screens{args->folder, args->scale};
    addKit(screens);
    addChallengeScreen(screens);
    addStartScreens(screens);
    QTextStream(stdout) << screens.written << " imágenes en " << args->folder.absolutePath() << '\n';
    return 0;
}
