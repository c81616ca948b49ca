// Renders every pixel-art shape in each style, size and state to PNG files, for a person to look at:
//   gallery <folder> [--scale N]
// Each picture is written on its own and on a contact sheet per kind (blocks.png, panels.png, ...).

#include "engine/base/data_folder.h"
#include "paint/blocks/block_layout.h"
#include "paint/blocks/block_painter.h"
#include "services/service_context.h"
#include "ui/widgets/theme_widgets.h"
#include "ui/widgets/isometric_level_node.h"
#include "ui/widgets/pixel_panel.h"
#include "ui/widgets/scratch_block.h"
#include "sample_program.h"
#include "tool_args.h"

#include <QApplication>
#include <QDir>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QTextStream>

#include <algorithm>
#include <functional>
#include <vector>

using namespace zemarill;
using namespace zemarill::tools;

namespace {

// One named picture as a kind holds it: the image is in device pixels (logical size times the
// scale), and the name becomes both the file stem and the caption on the contact sheet.
struct Picture {
    QString name;
    QImage image;
};

// Pictures are grouped by kind in a sorted map, so write() visits kinds in alphabetical order.
// Everything must be added before write() is called, because write() saves what has been collected
// so far.
class Gallery {
public:
    // The scale multiplies every logical size into device pixels: with 2.0, a 240 by 150 picture
    // becomes a 480 by 300 image.
    Gallery(QDir folder, double scale) : m_folder(std::move(folder)), m_scale(scale) {}

    // Paints one picture of the given logical size on a light background.
    void add(const QString &kind, const QString &name, QSizeF size, const std::function<void(QPainter &)> &paint)
    {
        // The device size is rounded by toSize(), so 100.4 by 50 at scale 1.5 gives 150.6 by 75,
        // stored as 151 by 75. The device pixel ratio set next lets the paint callback keep
        // working in logical units.
        QImage image((size * m_scale).toSize(), QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(m_scale);
        image.fill(QColor::fromRgba(0xFFF5F7FA));
        QPainter painter(&image);
        paint(painter);
        // The painter is ended before the image is stored, so the painting is finished when it
        // enters the list.
        painter.end();
        // A name repeated within one kind is kept twice: the sheet shows both, and write() saves
        // both to the same path, where the later one remains.
        m_pictures[kind].push_back({name, image});
    }

    // The widget is captured by reference, but add() runs the callback before returning, so a
    // widget that is local to the caller is enough.
    void addWidget(const QString &kind, const QString &name, QWidget &widget, QMargins margin = {6, 6, 6, 6})
    {
        widget.adjustSize();
        widget.ensurePolished();
        // A widget sized to 100 by 30 with the default 6 px margins gives a 112 by 42 logical
        // picture.
        const QSizeF size = QSizeF(widget.size()).grownBy(QMarginsF(margin));
        add(kind, name, size, [&](QPainter &painter) {
            // An empty QRegion renders the whole widget. With only DrawChildren set, the widget's
            // own background is left out, so the light fill shows around and behind it.
            widget.render(&painter, QPoint(margin.left(), margin.top()), QRegion(), QWidget::DrawChildren);
        });
    }

    // Returns the number of files actually saved. A kind with n pictures adds up to n + 1 files,
    // and failed saves are skipped without counting or stopping.
    int write()
    {
        int written = 0;
        for (const auto &[kind, pictures] : m_pictures) {
            // The result of mkpath is not checked. If the folder is missing, the saves below fail
            // and are simply not counted.
            m_folder.mkpath(kind);
            for (const Picture &picture : pictures) {
                if (picture.image.save(m_folder.filePath(kind + u'/' + picture.name + u".png"_qs)))
                    ++written;
            }
            // The contact sheet sits beside the kind's folder as kind.png, for example blocks.png
            // next to blocks/.
            if (sheet(pictures).save(m_folder.filePath(kind + u".png"_qs)))
                ++written;
        }
        return written;
    }

private:
    // Pictures in rows of a fixed width, each with its name under it.
    QImage sheet(const std::vector<Picture> &pictures) const
    {
        const int gap = 12;
        const int caption = 16;
        const int rowWidth = 1100;
        // Each slot points into the caller's vector, which is not changed while the sheet is
        // drawn.
        struct Slot { QPoint at; const Picture *picture; };
        std::vector<Slot> placed;
        int x = gap, y = gap, rowHeight = 0, width = 0;
        for (const Picture &picture : pictures) {
            // Layout works in logical units, so the device size is divided back by the scale.
            const QSize size = (QSizeF(picture.image.size()) / m_scale).toSize();
            // Cells are at least 150 wide, so short pictures still leave room for their captions.
            const int cell = std::max(size.width(), 150);
            // A row wraps only when it already holds a picture. With x = 12, a 1200-wide picture
            // is placed anyway: x becomes 1224 and the sheet grows to that width.
            if (x + cell > rowWidth && x > gap) {
                x = gap;
                // The next row starts below the tallest picture of this row, plus its caption and
                // a gap.
                y += rowHeight + caption + gap;
                rowHeight = 0;
            }
            placed.push_back({QPoint(x, y), &picture});
            x += cell + gap;
            // The width follows the x of the next free cell, so it already includes the trailing
            // gap on the right.
            width = std::max(width, x);
            rowHeight = std::max(rowHeight, size.height());
        }
        // The height adds the last row's tallest picture, its caption and a bottom gap to that
        // row's top.
        const QSize total(width, y + rowHeight + caption + gap);
        QImage image(total * m_scale, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(m_scale);
        image.fill(Qt::white);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setFont(fontWithPixelSize(displayFamily.toString(), 10));
        painter.setPen(QColor::fromRgba(0xFF777777));
        for (const Slot &slot : placed) {
            const QSizeF size = QSizeF(slot.picture->image.size()) / m_scale;
            // The sheet and the picture share one device pixel ratio, so the logical rectangle
            // draws the image one to one in device pixels.
            painter.drawImage(QRectF(slot.at, size), slot.picture->image);
            // The caption is a 300-wide box starting at the picture's left edge, directly under
            // its logical height.
            painter.drawText(QRectF(slot.at.x(), slot.at.y() + size.height(), 300, caption),
                             Qt::AlignLeft | Qt::AlignVCenter, slot.picture->name);
        }
        return image;
    }

    QDir m_folder;
    double m_scale;
    std::map<QString, std::vector<Picture>> m_pictures;
};

// These names are passed to the theme's colour and text-style functions. Their order sets the
// order of the block pictures and the left-to-right order in neon_headers.
const QStringList categories{
    u"salida"_qs, u"entrada"_qs, u"variables"_qs, u"control"_qs, u"comentario"_qs, u"reportero"_qs,
    u"operador"_qs, u"booleano"_qs, u"referencia"_qs, u"tortuga"_qs, u"sonido"_qs, u"general"_qs,
};

// Plain-text format shows code such as print("Hola") literally. The transparent background lets
// the block's own paint show through the label.
QLabel *blockLabel(const QString &text, const QString &category)
{
    auto *label = new QLabel(text);
    const TextStyle style = blockTextStyle(category);
    label->setFont(style.font());
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(style.color.name()));
    label->setTextFormat(Qt::PlainText);
    return label;
}

// A fixed-size blank child, so the block's size comes only from its padding and this size.
QWidget *emptyChild(QSize size)
{
    auto *child = new QWidget;
    child->setFixedSize(size);
    return child;
}

// Every look uses the trapezoid shape. The tab and notch positions default to 13 unless a caller
// moves them, as the closing bar does.
ScratchBlockLook blockLook(const QString &category, QMargins padding, double tabX = 13, double notchX = 13)
{
    return ScratchBlockLook{categoryColor(category), categoryColorDark(category), BlockShapeStyle::trapezoid,
                            padding, tabX, notchX};
}

void addBlocks(Gallery &gallery)
{
    const QMargins chip(12, 10, 12, 9);
    const QString kind = QStringLiteral("blocks");
    for (const QString &category : categories) {
        const QString base = category + u"_trapezoid_"_qs;
        ScratchBlock text(blockLook(category, chip), blockLabel(u"print(\"Hola\")"_qs, category));
        gallery.addWidget(kind, base + u"chip"_qs, text);
        // The two-line label gives a block taller than the one-line chip.
        ScratchBlock tall(blockLook(category, chip), blockLabel(u"for i in range(10):\n    t1.forward(20)"_qs, category));
        gallery.addWidget(kind, base + u"tall"_qs, tall);
        // Narrower than its own tab and notch: the outline crosses itself.
        ScratchBlock narrow(blockLook(category, QMargins(6, 8, 6, 6)), emptyChild(QSize(8, 18)));
        gallery.addWidget(kind, base + u"narrow"_qs, narrow);
        // The tab moves to 48 while the notch stays at 13, and the 4 px child leaves a thin bar.
        ScratchBlock bar(blockLook(category, QMargins(12, 10, 12, 6), 48, 13), emptyChild(QSize(90, 4)));
        gallery.addWidget(kind, base + u"closing_bar"_qs, bar);
        ScratchBlock preview(blockLook(category, QMargins(9, 10, 9, 9)), blockLabel(u"x = 5"_qs, category));
        gallery.addWidget(kind, base + u"story_preview"_qs, preview);
    }

    // A stack: each block's tab sits in the notch of the one above, overlapping it by 6 px.
    gallery.add(kind, u"stack_fit"_qs, QSizeF(240, 150), [](QPainter &painter) {
        // With the 6 px overlap, the four 40-high blocks start at y 8, 42, 76 and 110. The last
        // one ends at 150, exactly the picture's height.
        double y = 8;
        for (const QString &category : {u"control"_qs, u"variables"_qs, u"salida"_qs, u"tortuga"_qs}) {
            const QSizeF size(200, 40);
            // Saving and restoring the painter keeps each translate from adding to the next one.
            painter.save();
            painter.translate(16, y);
            ScratchBlockPainter(categoryColor(category), categoryColorDark(category)).paint(painter, size);
            painter.restore();
            y += size.height() - ScratchBlockPainter::notchDepth;
        }
    });
    // Every block text style, and the neon header colours of the secret zone.
    gallery.add(kind, u"neon_headers"_qs, QSizeF(categories.size() * 90 + 10, 60), [](QPainter &painter) {
        // Each header takes an 80-wide cell plus a 10 px gap. The twelve categories need 12 × 90 +
        // 10 = 1090 logical pixels.
        for (int i = 0; i < categories.size(); ++i) {
            painter.save();
            painter.translate(10 + i * 90, 10);
            const QColor neon = categoryColor(categories[i], true);
            // The border colour is derived from the header colour by darkenColor rather than taken
            // from the theme.
            ScratchBlockPainter(neon, darkenColor(neon)).paint(painter, QSizeF(80, 40));
            painter.setFont(blockTextStyle(categories[i]).font());
            painter.setPen(Qt::black);
            painter.drawText(QRectF(0, 6, 80, 30.4), Qt::AlignCenter, categories[i]);
            painter.restore();
        }
    });
}

void addPanels(Gallery &gallery)
{
    const QString kind = QStringLiteral("panels");
    // A named pair: the panel's fill colour and its darker edge colour.
    struct Colours { QString name; QColor color; QColor dark; };
    const std::vector<Colours> colours{
        {u"white"_qs, Qt::white, QColor::fromRgba(0xFFE0E0E0)},
        {u"primary"_qs, QColor::fromRgba(0xFF306998), darkenColor(QColor::fromRgba(0xFF306998))},
        {u"secondary"_qs, QColor::fromRgba(0xFFE8B900), darkenColor(QColor::fromRgba(0xFFE8B900))},
        {u"error"_qs, QColor::fromRgba(0xFFFF4B4B), darkenColor(QColor::fromRgba(0xFFFF4B4B))},
    };
    for (const Colours &colour : colours) {
        for (const double texel : {7.0, 9.0}) {
            auto *title = new QLabel(u"Mundo 1"_qs);
            title->setFixedSize(220, 60);
            // The 20 and the texel are the values that the file name records as r20 and t7 or t9,
            // for example primary_r20_t7.
            PixelPanel panel({colour.color, colour.dark, QMargins(16, 16, 16, 20), 20, texel}, title);
            gallery.addWidget(kind, colour.name + u"_r20_t"_qs + QString::number(texel), panel);
        }
        auto *text = new QLabel;
        text->setFixedSize(70, 14);
        // Where the panels above pass 20, this one passes 999 with a texel of 3, and it is named
        // pill.
        PixelPanel pill({colour.color, colour.dark, QMargins(10, 4, 10, 8), 999, 3}, text);
        gallery.addWidget(kind, colour.name + u"_pill_t3"_qs, pill);
    }
    // White titles over coloured cards with the pixel outline at each width the screens use.
    for (const double width : {1.0, 1.5, 2.0}) {
        // QString::number drops a trailing .0, so the three pictures are named outlined_title_w1,
        // outlined_title_w1.5 and outlined_title_w2.
        gallery.add(kind, u"outlined_title_w"_qs + QString::number(width), QSizeF(240, 80), [width](QPainter &painter) {
            const QColor color = QColor::fromRgba(0xFF4B8BBE);
            PixelPanelPainter(color, darkenColor(color), 20, 7).paint(painter, QSizeF(240, 80));
            const TextStyle title{displayFamily.toString(), 26, 800, Qt::white};
            drawShadowedText(painter, QRectF(0, 0, 240, 76), Qt::AlignCenter, u"¡Nivel 3!"_qs, title,
                             pixelTextOutline(width));
        });
    }
}

// Simple glyphs for the tiles' icons, drawn here so the gallery needs no icon files.
QIcon glyph(const std::function<void(QPainter &, double)> &draw)
{
    // Glyphs are drawn on a 96 px square, and every coordinate is a fraction of that edge. The
    // QIcon is then scaled to whatever size a tile requests.
    const int edge = 96;
    QPixmap pixmap(edge, edge);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    draw(painter, edge);
    painter.end();
    return QIcon(pixmap);
}

void addTiles(Gallery &gallery)
{
    const QString kind = QStringLiteral("tiles");
    const QIcon lock = glyph([](QPainter &p, double e) {
        p.drawRoundedRect(QRectF(0.18 * e, 0.44 * e, 0.64 * e, 0.48 * e), 0.08 * e, 0.08 * e);
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(Qt::black, 0.1 * e));
        // Arc angles are in sixteenths of a degree, so 0 to 180 × 16 draws the upper half of the
        // ellipse above the lock's body.
        p.drawArc(QRectF(0.3 * e, 0.1 * e, 0.4 * e, 0.6 * e), 0, 180 * 16);
    });
    const QIcon tick = glyph([](QPainter &p, double e) {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(Qt::black, 0.14 * e, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        p.drawPolyline(QPolygonF({{0.15 * e, 0.52 * e}, {0.4 * e, 0.76 * e}, {0.86 * e, 0.26 * e}}));
    });
    const QIcon play = glyph([](QPainter &p, double e) {
        p.drawPolygon(QPolygonF({{0.25 * e, 0.12 * e}, {0.88 * e, 0.5 * e}, {0.25 * e, 0.88 * e}}));
    });
    const std::vector<QColor> worlds{QColor::fromRgba(0xFF306998), QColor::fromRgba(0xFFE8B900),
                                     QColor::fromRgba(0xFF4B8BBE), QColor::fromRgba(0xFF1B4965)};
    const QColor grey = QColor::fromRgba(0xFFBDBDBD);
    const QColor green = QColor::fromRgba(0xFF6FA96F);
    const QColor boss = QColor::fromRgba(0xFF8A1F1F);

    // Each tile size gives its own set of pictures, with a suffix of _72 or _144.
    for (const double size : {72.0, 144.0}) {
        const QString suffix = u'_' + QString::number(size);
        struct State { QString name; IsometricLevelNodeLook look; };
        // Two fixed states plus two per world: 2 + 2 × 4 = 10 states per size, so 20 tile pictures
        // in all.
        std::vector<State> states{
            {u"locked"_qs, {grey, darkenColor(grey), lock, QColor::fromRgba(0xFF616161), std::nullopt, std::nullopt, size}},
            {u"solved"_qs, {green, darkenColor(green), tick, Qt::white, QColor::fromRgba(0xFFFFD43B), std::nullopt, size}},
        };
        for (std::size_t w = 0; w < worlds.size(); ++w) {
            const QString world = u"_world"_qs + QString::number(w + 1);
            states.push_back({u"open_boss"_qs + world,
                              {boss, darkenColor(boss), play, worlds[w], QColor::fromRgba(0xFF2B0A0A), u"🐉"_qs, size}});
            states.push_back({u"open"_qs + world, {Qt::white, worlds[w], play, worlds[w], std::nullopt, std::nullopt, size}});
        }
        for (const State &state : states) {
            // Only the state named exactly locked is drawn faded, at 0.55 opacity.
            const double opacity = state.name == u"locked"_qs ? 0.55 : 1.0;
            // The tile is drawn 6 px in from the corner of a square that is 12 larger, which
            // leaves a 6 px border on every side.
            gallery.add(kind, state.name + suffix, QSizeF(size + 12, size + 12), [&](QPainter &painter) {
                painter.translate(6, 6);
                painter.setOpacity(opacity);
                IsometricLevelNode::paintTile(painter, state.look);
            });
        }
    }
}

// The workspace card around the program laid out width wide, as the challenge screen shows it.
void addWorkspace(Gallery &gallery, const QString &name, const BlockList &program, double width,
                  const BlockCanvasState &state = {}, bool secretZone = false)
{
    // The margin is the background around the card. The inset is the space inside the card around
    // the blocks.
    const double margin = 12, inset = 14;
    // A shared pointer lets the copying [=] lambda reach the layout. The layout is rebuilt before
    // add() runs that lambda.
    auto layout = std::make_shared<BlockLayout>();
    layout->rebuild(program, width, state);
    // A 492-wide layout gives a 520-wide card and a 544-wide picture after the margins.
    const QSizeF card = layout->size().grownBy({inset, inset, inset, inset});
    gallery.add(u"workspace"_qs, name, card.grownBy({margin, margin, margin, margin}), [=](QPainter &painter) {
        paintWorkspaceCard(painter, QRectF(QPointF(margin, margin), card), secretZone);
        painter.translate(margin + inset, margin + inset);
        // After the translate, the rectangle passed to paintBlocks covers the layout's full area
        // from its own origin.
        paintBlocks(painter, *layout, state, QRectF(QPointF(0, 0), layout->size()));
    });
}

void addWorkspaces(Gallery &gallery)
{
    const GalleryProgram p = galleryProgram();
    addWorkspace(gallery, u"program"_qs, p.blocks, 520);
    addWorkspace(gallery, u"program_narrow"_qs, p.blocks, 230);
    addWorkspace(gallery, u"program_secret_zone"_qs, p.blocks, 520, {}, true);
    // Builds a canvas state in which only the hovered target is set.
    const auto hover = [](DropTarget target) { return BlockCanvasState{.hovered = std::move(target)}; };
    addWorkspace(gallery, u"hovered_seam"_qs, p.blocks, 520, hover(SeamRef{ListRef{p.loop}, 1}));
    addWorkspace(gallery, u"hovered_seam_halfway"_qs, p.blocks, 520,
                 BlockCanvasState{.fading = {{SeamRef{ListRef{}, 2}, 0.5}}});
    addWorkspace(gallery, u"hovered_empty_hole"_qs, p.blocks, 520, hover(HoleRef{p.turn, 1, std::nullopt}));
    addWorkspace(gallery, u"hovered_comma_group"_qs, p.blocks, 520, hover(HoleRef{p.greeting, 0, std::nullopt}));
    addWorkspace(gallery, u"hovered_empty_body"_qs, p.blocks, 520, hover(EmptyBodyRef{p.emptyLoop}));
    addWorkspace(gallery, u"dragged_container_and_step"_qs, p.blocks, 520,
                 BlockCanvasState{.dragged = p.condition, .stepBlock = p.turn});
    // An empty program is laid out at the same width, so it shows the empty zone.
    addWorkspace(gallery, u"empty_zone"_qs, {}, 520);
    addWorkspace(gallery, u"empty_zone_hovered"_qs, {}, 520, hover(EmptyZoneRef{}));
}

} // namespace

int main(int argc, char **argv)
{
    // The offscreen platform lets the tool run without a display. A value already set in the
    // environment is left as it is.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    // The service context and the theme are set up before any widget is built, and they live until
    // main returns.
    const ServiceContext services({.dataFolder = dataFolderOfBuild()});
    applyTheme(application, buildTheme());

    // The program name is dropped from the arguments. When parsing fails, the tool exits with
    // status 2 and draws nothing.
    const std::optional<tools::PictureArgs> args = tools::pictureArgs(application.arguments().mid(1), "gallery");
    if (!args)
        return 2;
    // This reference points into args, which stays alive for the rest of main.
    const QDir &folder = args->folder;
    const double scale = args->scale;

    Gallery gallery(folder, scale);
    addBlocks(gallery);
    addPanels(gallery);
    addTiles(gallery);
    addWorkspaces(gallery);
    const int written = gallery.write();
    // Reports how many files write() saved, not how many pictures were drawn.
    QTextStream(stdout) << written << " imágenes en " << folder.absolutePath() << '\n';
    return 0;
}
