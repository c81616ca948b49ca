// Draws Zemarill's pictures as pixel art from the descriptions under make_images/ and writes them
// as PNG files, with the Windows icon, into assets/images/. Deterministic: the same source gives
// the same files.
//
//   make_images <root>                  writes every picture under <root>/assets/images/
//   make_images --sheet <root> <folder> [--zoom N]
//       draws the pictures found under <root> at the sizes the screens draw them, on a light and
//       a dark background, into one contact sheet per group in <folder>; --zoom enlarges each
//       finished sheet N times without smoothing, to look at it closely
//
// tools/make_images.sh runs both; the pictures are committed.

#include "make_images/creatures.h"
#include "make_images/palette.h"
#include "make_images/pictures.h"
#include "make_images/texel_canvas.h"
#include "make_images/title.h"
#include "make_images/things.h"
#include "make_images/treasure.h"
#include "paint/image_assets.h"

#include <QBuffer>
#include <QByteArray>
#include <QDir>
#include <QFont>
#include <QGuiApplication>
#include <QPainter>
#include <QSaveFile>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <vector>

using namespace zemarill;
using namespace zemarill::art;

namespace {

// The application's light and dark surfaces, for the contact sheets.
const QColor lightBackground = rgb(0xF5F7FA);
const QColor darkBackground = rgb(0x1B1B1F);

struct Picture {
    QStringView name;
    QString group;
    // The smallest and the largest logical size a screen draws it at.
    double smallest;
    double largest;
    std::function<QImage()> render;
};

// Texel art enlarged at least eightfold and to at least four times the largest size it is drawn at.
std::function<QImage()> art(double largest, std::function<TexelCanvas()> draw)
{
    return [largest, draw = std::move(draw)] {
        const TexelCanvas canvas = draw();
        int factor = 8;
        while (std::max(canvas.width(), canvas.height()) * factor < 4 * largest)
            factor *= 2;
        return canvas.scaled(factor);
    };
}

void add(std::vector<Picture> &pictures, QStringView name, const QString &group, double smallest, double largest,
         std::function<TexelCanvas()> draw)
{
    pictures.push_back({name, group, smallest, largest, art(largest, std::move(draw))});
}

std::vector<Picture> catalogue()
{
    std::vector<Picture> pictures;
    const QString canvas = QStringLiteral("canvas");
    // The turtle canvas draws every icon at 28 px, the stamp at 14; the palette's toggle shows the
    // plain turtle at 18.
    const TurtleColors turtles[] = {
        {rgb(0x7CB342), rgb(0x6D4C2A), rgb(0xA0703C)}, {rgb(0x9CCC65), rgb(0x1E4A6E), rgb(0x4B8BBE)},
        {rgb(0x9CCC65), rgb(0xAD1457), rgb(0xF48FB1)}, {rgb(0x9CCC65), rgb(0x2E7D32), rgb(0x4CAF50)},
        {rgb(0x7A7A84), rgb(0x1E1E22), rgb(0x44444C)}, {rgb(0xD6D6D6), rgb(0xA8A8A8), rgb(0xFAFAFA)},
    };
    for (std::size_t i = 0; i < images::turtleIcons.size(); ++i)
        add(pictures, images::turtleIcons[i], canvas, i == 0 ? 18 : 28, 28, [c = turtles[i]] { return turtle(c); });
    const FurColors wolves[] = {
        {rgb(0x7F8A99), rgb(0xE9E2D0), rgb(0x4A3F3A)}, {rgb(0x8D6246), rgb(0xD9C2A3), rgb(0x4A3426)},
        {rgb(0x7CC3EA), rgb(0xE3F4FC), rgb(0x3C6E8F)}, {rgb(0xA4A4A4), rgb(0xE4E4E4), rgb(0x5A5A5A)},
        {rgb(0x3E4048), rgb(0x7A7D88), rgb(0x1B1B1F)},
    };
    for (std::size_t i = 0; i < images::wolfIcons.size(); ++i)
        add(pictures, images::wolfIcons[i], canvas, 28, 28, [c = wolves[i]] { return wolf(c); });
    const WoolColors sheepColors[] = {
        {rgb(0xF3EEE2), rgb(0x3A3A3A)}, {rgb(0xFFFFFF), rgb(0xE8C9BE)}, {rgb(0xA87A52), rgb(0x3B2A20)},
        {rgb(0xC9B48E), rgb(0x5D4A36)}, {rgb(0x9ED8F5), rgb(0x3A3A3A)}, {rgb(0xA9A9A9), rgb(0x3A3A3A)},
        {rgb(0xF7B3CD), rgb(0x3A3A3A)},
    };
    for (std::size_t i = 0; i < images::sheepIcons.size(); ++i)
        add(pictures, images::sheepIcons[i], canvas, 28, 28, [c = sheepColors[i]] { return sheep(c); });
    add(pictures, images::beeIcons[0], canvas, 28, 28, bee);
    add(pictures, images::antIcons[0], canvas, 28, 28, ant);
    add(pictures, images::birdIcons[0], canvas, 28, 28, bird);
    add(pictures, images::turtleStamp, canvas, 14, 14, pawPrint);
    add(pictures, images::treeIcons[0], canvas, 28, 28, tree);
    add(pictures, images::vehicleIcons[0], canvas, 28, 28, truck);
    add(pictures, images::vehicleIcons[1], canvas, 28, 28, car);
    add(pictures, images::personIcons[0], canvas, 28, 28, [] { return person(Person::man); });
    add(pictures, images::personIcons[1], canvas, 28, 28, [] { return person(Person::woman); });
    const QColor casings[] = {palette::yellow, rgb(0x4B8BBE), rgb(0x3A3B42), rgb(0x6FA96F)};
    for (std::size_t i = 0; i < images::computerIcons.size(); ++i)
        add(pictures, images::computerIcons[i], canvas, 28, 28, [c = casings[i]] { return computer(c); });
    add(pictures, images::serverIcons[0], canvas, 28, 28, server);

    // Chests on the path fit in 82.8 px; the shop's pulse takes its 56 px pictures to 61.6.
    const QString chests = QStringLiteral("chests");
    const ChestLook wooden{rgb(0xA0642D), rgb(0xE0A526), palette::gold};
    const ChestLook grey{rgb(0x9A9A9A), rgb(0x7A7A7A), rgb(0xC4C4C4)};
    add(pictures, images::worldChestClosed, chests, 82.8, 82.8, [=] { return chest(wooden, ChestState::closed); });
    add(pictures, images::worldChestLocked, chests, 82.8, 82.8, [=] { return chest(grey, ChestState::closed); });
    add(pictures, images::worldChestOpen, chests, 82.8, 82.8,
        [=] { return chest(wooden, ChestState::openWithGems); });
    const ChestLook masters[] = {
        {rgb(0x5E35B1), palette::gold, palette::gold, rgb(0x00E5FF)},
        {rgb(0x27406A), rgb(0xCFD8DC), rgb(0xCFD8DC), rgb(0xFF2BD6)},
        {rgb(0x8A1F1F), palette::gold, palette::gold, rgb(0x76FF03)},
    };
    for (std::size_t i = 0; i < images::masterChestVariants.size(); ++i) {
        const ChestLook look = masters[i];
        add(pictures, images::masterChestsClosed[i], chests, 82.8, 82.8,
            [=] { return chest(look, ChestState::closed); });
        add(pictures, images::masterChestsOpen[i], chests, 82.8, 82.8,
            [=] { return chest(look, ChestState::openGlowing); });
    }
    add(pictures, images::bigGemChest, chests, 56, 61.6, [=] { return chest(wooden, ChestState::overflowingGems); });
    add(pictures, images::levelChest, chests, 56, 61.6,
        [] { return chest({rgb(0x2E8B7B), rgb(0xE0A526), palette::gold}, ChestState::openWithPadlock); });

    // Chips show these at 15 px; the onboarding pages at 72, the result dialog's banners at 56.
    const QString treasure = QStringLiteral("treasure");
    add(pictures, images::key, treasure, 15, 72, key);
    add(pictures, images::masterKey, treasure, 15, 56, masterKey);
    add(pictures, images::basicGemA, treasure, 15, 72, [] { return basicGems(rgb(0x2F8FE0), 1); });
    add(pictures, images::basicGemB, treasure, 56, 61.6, [] { return basicGems(rgb(0xE0791E), 2); });
    add(pictures, images::basicGemC, treasure, 56, 61.6, [] { return basicGems(rgb(0x4CAF50), 3); });
    add(pictures, images::rareGemA, treasure, 56, 61.6, [] { return rareGem(rgb(0xF2B822)); });
    add(pictures, images::rareGemB, treasure, 56, 61.6, [] { return rareGem(rgb(0x9B4FE0)); });
    add(pictures, images::experience, treasure, 15, 72, experienceSpark);

    // Onboarding pages draw these at 72 px; the story screen the lore book at 96, the heartbeat
    // the pointing hand at 56 scaled up to 1.22.
    const QString shell = QStringLiteral("shell");
    add(pictures, images::worldInfoBook, shell, 38, 72, worldInfoBook);
    add(pictures, images::loreBook, shell, 20, 96, loreBook);
    add(pictures, images::freeMode, shell, 18, 72, freeModeBlocks);
    add(pictures, images::howToPlay, shell, 28, 28, questionMark);
    add(pictures, images::helperVor, shell, 32, 72, helperVor);
    add(pictures, images::pointingHand, shell, 42, 68.4, pointingHand);
    // The "Más" sheet shows its entries at 28 px, the title bars at 24, the sound panels at 14 to 26.
    add(pictures, images::profileMenu, shell, 24, 28, profile);
    add(pictures, images::rankingMenu, shell, 24, 28, trophy);
    add(pictures, images::communityMenu, shell, 24, 28, community);
    add(pictures, images::shopMenu, shell, 24, 28, shop);
    add(pictures, images::soundMenu, shell, 14, 28, speaker);
    add(pictures, images::musicMenu, shell, 14, 26, musicNotes);

    // The splash fits its logo in at most 520 px across and breathes up to 1.08 times that; a
    // 400 px window gives 340.
    const QString title = QStringLiteral("title");
    pictures.push_back({images::splashTitle, title, 340, 561.6, [] {
                            return splashTitle({images::splashTitleWidth, images::splashTitleHeight});
                        }});
    pictures.push_back({images::appIcon, title, 16, 64, [] { return appIcon().scaled(16); }});
    return pictures;
}

bool writeImage(const QString &path, const QImage &image)
{
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && image.save(&file, "PNG") && file.commit();
}

// An icon file of PNG entries, one per image, as Windows reads them from Vista on.
QByteArray iconFile(const std::vector<QImage> &images)
{
    QByteArray out;
    const auto put16 = [&](int value) { out.append(char(value & 0xFF)).append(char((value >> 8) & 0xFF)); };
    const auto put32 = [&](qsizetype value) {
        put16(int(value & 0xFFFF));
        put16(int((value >> 16) & 0xFFFF));
    };
    std::vector<QByteArray> entries;
    for (const QImage &image : images) {
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        entries.push_back(png);
    }
    put16(0);
    put16(1);
    put16(int(images.size()));
    qsizetype offset = 6 + 16 * qsizetype(images.size());
    for (std::size_t i = 0; i < images.size(); ++i) {
        // A side of 256 is written as 0.
        out.append(char(images[i].width() & 0xFF)).append(char(images[i].height() & 0xFF));
        out.append(char(0)).append(char(0));
        put16(1);
        put16(32);
        put32(entries[i].size());
        put32(offset);
        offset += entries[i].size();
    }
    for (const QByteArray &entry : entries)
        out.append(entry);
    return out;
}

bool writeBytes(const QString &path, const QByteArray &bytes)
{
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

int writeAll(const QDir &root)
{
    if (!root.mkpath(QStringLiteral("assets/images")))
        return 1;
    const std::vector<Picture> pictures = catalogue();
    for (const QStringView name : images::allPictures) {
        if (std::none_of(pictures.begin(), pictures.end(), [&](const Picture &p) { return p.name == name; })) {
            std::fprintf(stderr, "make_images: nothing draws %s\n", qPrintable(name.toString()));
            return 1;
        }
    }
    for (const Picture &picture : pictures) {
        if (!writeImage(root.filePath(picture.name.toString()), picture.render())) {
            std::fprintf(stderr, "make_images: cannot write %s\n", qPrintable(picture.name.toString()));
            return 1;
        }
    }
    const TexelCanvas icon = appIcon();
    std::vector<QImage> sizes;
    for (const int factor : {1, 2, 3, 4, 8, 16})
        sizes.push_back(icon.scaled(factor));
    return writeBytes(root.filePath(images::appIconWindows.toString()), iconFile(sizes)) ? 0 : 1;
}

// Each picture at its smallest and largest drawn size, with medium filtering as the screens draw
// it, over the light background and under it over the dark one.
QImage sheet(const QDir &root, const std::vector<const Picture *> &pictures)
{
    constexpr int gap = 10, width = 1400, caption = 14;
    struct Cell {
        const Picture *picture;
        QImage image;
        QRect box;
    };
    std::vector<Cell> cells;
    int x = gap, y = gap, rowHeight = 0;
    for (const Picture *picture : pictures) {
        const QImage image(root.filePath(picture->name.toString()));
        const double aspect = image.isNull() ? 1.0 : double(image.height()) / image.width();
        const int w = std::max(int(std::ceil(picture->smallest + picture->largest)) + 3 * gap, 120);
        const int h = 2 * int(std::ceil(picture->largest * aspect + 2 * gap)) + caption;
        if (x + w > width) {
            x = gap;
            y += rowHeight + gap;
            rowHeight = 0;
        }
        cells.push_back({picture, image, QRect(x, y, w, h)});
        x += w + gap;
        rowHeight = std::max(rowHeight, h);
    }
    QImage out(width, y + rowHeight + gap, QImage::Format_ARGB32);
    out.fill(rgb(0xCFD3DA));
    QPainter painter(&out);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (const Cell &cell : cells) {
        const int half = (cell.box.height() - caption) / 2;
        painter.fillRect(QRect(cell.box.topLeft(), QSize(cell.box.width(), half)), lightBackground);
        painter.fillRect(QRect(cell.box.topLeft() + QPoint(0, half), QSize(cell.box.width(), half)), darkBackground);
        for (const int band : {0, half}) {
            double left = cell.box.left() + gap;
            for (const double size : {cell.picture->smallest, cell.picture->largest}) {
                const double aspect = double(cell.image.height()) / std::max(1, cell.image.width());
                painter.drawImage(QRectF(left, cell.box.top() + band + gap, size, size * aspect), cell.image);
                left += size + gap;
            }
        }
        painter.setPen(Qt::black);
        QFont font = painter.font();
        font.setPixelSize(10);
        painter.setFont(font);
        const QString label = cell.picture->name.toString().section(u'/', -1).chopped(4);
        painter.drawText(QRect(cell.box.left(), cell.box.bottom() - caption, cell.box.width(), caption),
                         Qt::AlignCenter, label);
    }
    painter.end();
    return out;
}

int writeSheets(const QDir &root, const QDir &folder, int zoom)
{
    if (!QDir().mkpath(folder.path()))
        return 1;
    std::map<QString, std::vector<const Picture *>> groups;
    const std::vector<Picture> pictures = catalogue();
    for (const Picture &picture : pictures)
        groups[picture.group].push_back(&picture);
    for (const auto &[group, members] : groups) {
        if (!writeImage(folder.filePath(group + QStringLiteral(".png")), enlarged(sheet(root, members), zoom)))
            return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QGuiApplication application(argc, argv);
    const QStringList args = application.arguments().mid(1);
    if (args.size() == 1)
        return writeAll(QDir(args[0]));
    if ((args.size() == 3 || (args.size() == 5 && args[3] == QStringLiteral("--zoom")))
        && args[0] == QStringLiteral("--sheet")) {
        const int zoom = args.size() == 5 ? args[4].toInt() : 1;
        if (zoom >= 1)
            return writeSheets(QDir(args[1]), QDir(args[2]), zoom);
    }
    std::fprintf(stderr, "usage: make_images <root> | make_images --sheet <root> <folder> [--zoom N]\n");
    return 2;
}
