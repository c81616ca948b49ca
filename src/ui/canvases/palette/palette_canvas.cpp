/*
 * Paints the palette's strips and category groups as one widget. setContents() stores the contents
 * and drops the layout; ensureLayout() rebuilds it through layOut() whenever the width or the chip
 * cap has changed. Every query (itemAt, chipPlaces, wholeLinesHeight, paintEvent) goes through
 * ensureLayout(). A layout is a flat list of label, header and chip items, the chip pictures, and
 * the extent of each wrapped line. Pictures are cached by pictureKey() so unchanged chips keep
 * theirs. A DragSource turns a press on a chip into a drag with a pixmap of that chip, or a tap
 * into an m_append call. The drag controller's started and ended signals set and clear the faded
 * chip.
 */
#include "ui/canvases/palette/palette_canvas.h"

#include "paint/blocks/block_chip_picture.h"
#include "paint/line_icons.h"
#include "paint/theme.h"
#include "paint/theme_colors.h"
#include "paint/blocks/variable_oval.h"
#include "ui/kit/drag_controller.h"
#include "ui/kit/drag_source.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <algorithm>
#include <cmath>

namespace zemarill {
namespace {

constexpr double inset = 12;
constexpr double dotSize = 8;
constexpr double headerIconSize = 14;
constexpr double stripLabelGap = 6;
constexpr double stripChipSpacing = 8;
constexpr double groupChipSpacing = 10;
constexpr double sectionGap = 14;
constexpr double variableStripGap = 12;
constexpr double draggedOpacity = 0.4;
// chipCap() clamps the result at 0 for very narrow windows.
constexpr int chipCapMargin = 48; // a palette chip is at most the window's width less this

QFont stripLabelFont() { return fontWithPixelSize(displayFamily.toString(), 11, 600); }
QFont headerFont()
{
    QFont font = fontWithPixelSize(displayFamily.toString(), 12, 700);
    font.setLetterSpacing(QFont::AbsoluteSpacing, 0.3);
    return font;
}
constexpr double variableTextSize = 12.5;
constexpr QMarginsF variableInset{12, 7, 12, 7};

} // namespace

// One chip's picture: a fresh block of its definition laid out alone, or a variable's oval.
// Pictures outlive a change of the contents when their chip stays.
struct PaletteChip {
    // A reused picture gets the current payload written over the cached one in layOut().
    DragPayload payload;
    QSizeF size;
    // Exactly one of block and variable is set, by blockChip() or variableChip(); paintChip()
    // checks them in that order.
    std::shared_ptr<const BlockChipPicture> block;
    std::optional<VariableOval> variable;
};

struct PaletteCanvas::Item {
    // Labels and headers carry text and colour; only chip items carry a chip index, and only
    // headers use the icon.
    enum class Kind { stripLabel, header, chip } kind;
    QRectF rect;
    QString text;
    QColor color;
    int chip = -1; // into Laid::chips
    LineIcon icon = LineIcon::puzzle;
};

// A line of a wrapping row of chips; the first line of a strip or group goes with its label or
// header, which would stand alone without it.
struct PaletteCanvas::Line {
    double top = 0; // of the label or header, for a first line
    double bottom = 0;
};

struct PaletteCanvas::Laid {
    // width and chipCap are the values the layout was made for; ensureLayout() and
    // heightForWidth() compare them with the current ones.
    int width = -1;
    int chipCap = -1;
    // height is the y after the last section, including that section's trailing gap.
    double height = 0;
    std::vector<Item> items;
    std::vector<PaletteChip> chips;
    // lines are recorded top to bottom across all strips and groups.
    std::vector<Line> lines;
};

namespace {

PaletteChip blockChip(DragPayload payload, const BlockDefPtr &def, double maxWidth = BlockChipPicture::unlimited)
{
    // maxWidth caps the picture's width; reporter chips use the unlimited default.
    auto picture = std::make_shared<const BlockChipPicture>(def, maxWidth);
    const QSizeF size = picture->size();
    return PaletteChip{std::move(payload), size, std::move(picture), std::nullopt};
}

PaletteChip variableChip(const QString &name)
{
    VariableOval oval(name, variableInset, variableTextSize);
    const QSizeF size = oval.size();
    // With block left null, paintChip() paints the oval.
    return PaletteChip{VariableName{name}, size, nullptr, std::move(oval)};
}

// What tells one chip's picture from another's: its kind, its block or name, and for a palette
// chip the width it was capped to.
QString pictureKey(const DragPayload &payload, int chipCap)
{
    // Only palette block chips are capped (see layOut), so only their key includes the cap, for
    // example "b352 " followed by the palette key. anchorIn() and topOf() pass 0 so keys still
    // match across a cap change.
    if (const auto *def = std::get_if<BlockDefPtr>(&payload))
        return QStringLiteral("b") + QString::number(chipCap) + u' ' + (*def)->paletteKey();
    if (const auto *reporter = std::get_if<ReporterDrag>(&payload))
        return QStringLiteral("r ") + reporter->def->paletteKey();
    // layOut() builds only these three payload kinds, so what remains is a variable name.
    return QStringLiteral("v ") + std::get<VariableName>(payload).name;
}

void paintChip(QPainter &painter, const PaletteChip &chip)
{
    if (chip.block)
        chip.block->paint(painter);
    else if (chip.variable)
        chip.variable->paint(painter);
}

} // namespace

PaletteCanvas::PaletteCanvas(DragController &drags, QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("paletteCanvas"));
    setAccessibleName(QStringLiteral("Paleta de bloques"));
    // The scroll area asks the policy, not hasHeightForWidth(), whether the height follows the width.
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
    // The callback returns nullopt for a press off a chip, so only chips start drags.
    m_source = new DragSource(*this, drags, PressGesture::Start::immediate, [this](QPoint local) -> std::optional<DragStart> {
        const Item *item = itemAt(local);
        if (!item)
            return std::nullopt;
        const PaletteChip &chip = m_laid->chips[std::size_t(item->chip)];
        const qreal ratio = devicePixelRatioF();
        // The pixmap is sized in device pixels: a 100 × 30 chip at ratio 2 gives 200 × 60. The
        // ratio is set so the chip paints in logical coordinates.
        QPixmap image((chip.size * ratio).toSize());
        image.setDevicePixelRatio(ratio);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        paintChip(painter, chip);
        painter.end();
        // The chip is only remembered here; it fades once the drag controller reports the drag has
        // started.
        m_pressed = item->chip;
        // The hot spot is the press's offset from the chip's top-left, so the dragged image stays
        // under the pointer where it was grabbed.
        return DragStart{chip.payload, image, local - item->rect.topLeft().toPoint()};
    });
    connect(m_source, &DragSource::tapped, this, [this](QPoint local) {
        // A tap ends the press, so that chip must never fade.
        m_pressed = -1;
        const Item *item = itemAt(local);
        if (!item || !m_append)
            return;
        // A copy: the append rebuilds the palette, and the chip with it.
        if (const auto *def = std::get_if<BlockDefPtr>(&m_laid->chips[std::size_t(item->chip)].payload))
            m_append(BlockDefPtr(*def));
    });
    // A chip fades only once its drag is under way: a tap that the palette paints in between (as
    // it scrolls) must not leave it faded.
    connect(&drags, &DragController::started, this, [this] {
        if (m_source->gesture().isDragging())
            m_dragged = std::exchange(m_pressed, -1);
        update();
    });
    connect(&drags, &DragController::ended, this, [this] {
        m_dragged = -1;
        update();
    });
}

PaletteCanvas::~PaletteCanvas() = default;

bool PaletteCanvas::setContents(Contents contents)
{
    // Equal contents keep the layout, the pictures and the press state as they are.
    if (contents == m_contents)
        return false;
    m_contents = std::move(contents);
    // Only the layout is dropped; m_pictures stays so the next layOut() can reuse pictures.
    m_laid.reset();
    // Chip indexes refer to the old chip list, so both are cleared.
    m_pressed = m_dragged = -1;
    // The height for a width changes with the contents, so the parent layout must ask again.
    updateGeometry();
    update();
    return true;
}

int PaletteCanvas::chipCap() const
{
    // For example, a 400 px window gives a cap of 352.
    return std::max(0, window()->width() - chipCapMargin);
}

PaletteCanvas::Laid PaletteCanvas::layOut(int width) const
{
    Laid laid;
    laid.width = width;
    laid.chipCap = chipCap();
    // The pictures of the chips that stay are kept; only new chips are drawn.
    Pictures kept;
    // chipFor() reuses a cached picture by key or makes a new one, records it in kept, and returns
    // its index in laid.chips. Duplicate chips share a key and the same picture.
    const auto chipFor = [&](DragPayload payload, auto make) {
        const QString key = pictureKey(payload, laid.chipCap);
        PaletteChip chip;
        if (const auto known = m_pictures.constFind(key); known != m_pictures.cend())
            chip = *known;
        else
            chip = make();
        chip.payload = std::move(payload);
        kept.insert(key, chip);
        laid.chips.push_back(std::move(chip));
        return int(laid.chips.size() - 1);
    };

    const bool secret = m_contents.secretZone;
    const QColor labelColor = zoneLook(secret).label;
    double y = 0;
    // Chips wrap at the right inset; right - inset is also the width of labels and headers.
    const double right = width - inset;
    // A wrapping row of chips from y, under the label or header that starts at labelTop; gives
    // the y below it.
    const auto wrapRow = [&](const std::vector<int> &chips, double spacing, double labelTop) {
        double x = inset;
        double lineTop = labelTop;
        double lineHeight = 0;
        for (const int index : chips) {
            const QSizeF size = laid.chips[std::size_t(index)].size;
            // A chip wraps only when it is not first on its line, so a chip wider than the row
            // sits alone on a line instead of breaking forever. With right at 308 and x at 200, a
            // 120 px chip gives 320 > 308, so it starts a new line.
            if (x > inset && x + size.width() > right) {
                // The finished line runs from its top, which for a first line is the label's top,
                // down to its tallest chip.
                laid.lines.push_back({lineTop, y + lineHeight});
                x = inset;
                y += lineHeight + spacing;
                lineTop = y;
                lineHeight = 0;
            }
            laid.items.push_back(Item{Item::Kind::chip, QRectF(QPointF(x, y), size), {}, {}, index});
            x += size.width() + spacing;
            lineHeight = std::max(lineHeight, size.height());
        }
        // An empty row records no line and leaves y where it was, since lineHeight is 0.
        if (!chips.empty())
            laid.lines.push_back({lineTop, y + lineHeight});
        // y ends at the bottom of the last line; callers add the gap that follows.
        y += lineHeight;
    };

    const QFontMetricsF stripMetrics(stripLabelFont());
    for (const PaletteStrip &strip : m_contents.strips) {
        const double labelTop = y;
        laid.items.push_back(Item{Item::Kind::stripLabel, QRectF(inset, y, right - inset, stripMetrics.height()),
                                  strip.label, labelColor});
        y += stripMetrics.height() + stripLabelGap;
        std::vector<int> chips;
        // Only a variables strip gets variable chips; reporter chips are added for every kind of
        // strip.
        if (strip.kind == PaletteStripKind::variables)
            for (const QString &name : strip.variables)
                chips.push_back(chipFor(VariableName{name}, [&] { return variableChip(name); }));
        for (const BlockDefPtr &def : strip.reporters)
            chips.push_back(chipFor(ReporterDrag{def}, [&] { return blockChip(ReporterDrag{def}, def); }));
        wrapRow(chips, stripChipSpacing, labelTop);
        // A variables strip is followed by a smaller gap than the other sections.
        y += strip.kind == PaletteStripKind::variables ? variableStripGap : sectionGap;
    }

    const QFontMetricsF headerMetrics(headerFont());
    for (const CategoryGroup &group : m_contents.groups) {
        const double headerTop = y;
        laid.items.push_back(Item{Item::Kind::header, QRectF(inset, y, right - inset, headerMetrics.height()),
                                  categoryLabel(group.category), categoryColor(group.category, secret), -1,
                                  categoryIcon(group.category)});
        y += headerMetrics.height() + stripLabelGap;
        std::vector<int> chips;
        for (const BlockDefPtr &def : group.blocks)
            chips.push_back(chipFor(def, [&] { return blockChip(def, def, laid.chipCap); }));
        for (const BlockDefPtr &def : group.reporters)
            chips.push_back(chipFor(ReporterDrag{def}, [&] { return blockChip(ReporterDrag{def}, def); }));
        wrapRow(chips, groupChipSpacing, headerTop);
        y += sectionGap;
    }
    laid.height = y;
    // The cache keeps only the pictures used in this layout, so pictures of chips that are gone
    // are released; m_pictures is mutable because layOut() is const.
    m_pictures = std::move(kept);
    return laid;
}

void PaletteCanvas::ensureLayout()
{
    // The layout is rebuilt when there is none, when the widget's width has changed, or when a new
    // window width has moved the chip cap.
    if (!m_laid || m_laid->width != width() || m_laid->chipCap != chipCap()) {
        m_laid = std::make_unique<Laid>(layOut(width()));
    }
}

const PaletteCanvas::Item *PaletteCanvas::itemAt(QPoint local)
{
    ensureLayout();
    // The first chip whose rectangle contains the point wins; labels and headers never count as
    // hits.
    for (const Item &item : m_laid->items)
        if (item.kind == Item::Kind::chip && item.rect.contains(local))
            return &item;
    return nullptr;
}

std::vector<PaletteCanvas::ChipPlace> PaletteCanvas::chipPlaces()
{
    ensureLayout();
    std::vector<ChipPlace> places;
    for (const Item &item : m_laid->items)
        if (item.kind == Item::Kind::chip)
            places.push_back({item.rect.toAlignedRect(), m_laid->chips[std::size_t(item.chip)].payload});
    return places;
}

std::optional<PaletteCanvas::Anchor> PaletteCanvas::anchorIn(const QRect &visible)
{
    const std::vector<ChipPlace> places = chipPlaces();
    // The chip under the pointer, else the first one in sight.
    auto chosen = places.end();
    // The pointer counts only when it lies inside the visible rectangle.
    if (m_pointer && visible.contains(*m_pointer))
        chosen = std::find_if(places.begin(), places.end(), [&](const ChipPlace &place) { return place.rect.contains(*m_pointer); });
    if (chosen == places.end())
        chosen = std::find_if(places.begin(), places.end(), [&](const ChipPlace &place) { return place.rect.bottom() >= visible.top(); });
    if (chosen == places.end())
        return std::nullopt;
    // Keys are built with cap 0 so a change of window width does not break the match.
    const QString key = pictureKey(chosen->payload, 0);
    // The occurrence counts earlier chips with the same key, so duplicates stay apart: a third
    // identical chip gets occurrence 2.
    const auto occurrence = std::count_if(places.begin(), chosen, [&](const ChipPlace &place) {
        return pictureKey(place.payload, 0) == key;
    });
    return Anchor{key, int(occurrence), chosen->rect.top()};
}

std::optional<int> PaletteCanvas::topOf(const Anchor &anchor)
{
    int seen = 0;
    for (const ChipPlace &place : chipPlaces())
        if (pictureKey(place.payload, 0) == anchor.key && seen++ == anchor.occurrence)
            return place.rect.top();
    return std::nullopt;
}

bool PaletteCanvas::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::MouseMove:
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseButtonRelease:
        // Records where the pointer is for anchorIn(); the event is still passed on to QWidget.
        m_pointer = static_cast<QMouseEvent *>(event)->position().toPoint();
        break;
    case QEvent::Leave:
        m_pointer.reset();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

int PaletteCanvas::wholeLinesHeight(int height)
{
    ensureLayout();
    const std::vector<Line> &lines = m_laid->lines;
    // The first line stays, cut or not: the palette must offer something to drag.
    const auto cut = std::find_if(lines.begin(), lines.end(), [&](const Line &line) { return std::ceil(line.bottom) > height; });
    // The height stays as given when no line is cut, or when only the first line is cut.
    if (cut == lines.begin() || cut == lines.end())
        return height;
    // Otherwise the height drops to the cut line's top, which for a first line is its label's top.
    // With lines from 10 to 40 and from 50 to 90, a height of 70 gives 50.
    return std::min(height, int(std::floor(cut->top)));
}

int PaletteCanvas::heightForWidth(int width) const
{
    // A matching cached layout answers directly. Otherwise a layout is made only to be measured,
    // though it still refreshes m_pictures.
    if (m_laid && m_laid->width == width && m_laid->chipCap == chipCap())
        return int(std::ceil(m_laid->height));
    return int(std::ceil(layOut(width).height));
}

QSize PaletteCanvas::sizeHint() const
{
    // 320 is a nominal width for the hint.
    return QSize(320, heightForWidth(320));
}

void PaletteCanvas::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_laid.reset();
}

void PaletteCanvas::paintEvent(QPaintEvent *)
{
    ensureLayout();
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const ZoneLook look = zoneLook(m_contents.secretZone);
    for (const Item &item : m_laid->items) {
        switch (item.kind) {
        case Item::Kind::stripLabel:
            painter.setFont(stripLabelFont());
            painter.setPen(item.color);
            painter.drawText(item.rect, Qt::AlignLeft | Qt::AlignVCenter, item.text);
            break;
        case Item::Kind::header: {
            // With the header at left 12, the dot is centred at 16, the icon spans 26 to 40, and
            // the text starts at 44.
            const QPointF dot(item.rect.left() + dotSize / 2, item.rect.center().y());
            painter.setPen(Qt::NoPen);
            painter.setBrush(item.color);
            painter.drawEllipse(dot, dotSize / 2, dotSize / 2);
            const double iconLeft = item.rect.left() + dotSize + 6;
            const QRectF icon(iconLeft, item.rect.center().y() - headerIconSize / 2, headerIconSize, headerIconSize);
            paintLineIcon(painter, item.icon, icon, look.icon);
            painter.setFont(headerFont());
            painter.setPen(look.itemLabel);
            painter.drawText(item.rect.adjusted(icon.right() + 4 - item.rect.left(), 0, 0, 0),
                             Qt::AlignLeft | Qt::AlignVCenter, item.text);
            break;
        }
        case Item::Kind::chip:
            painter.save();
            // Chip pictures paint from their own origin, so the painter is moved to the chip's
            // top-left and restored afterwards.
            painter.translate(item.rect.topLeft());
            // Only the chip whose drag is under way is painted at reduced opacity.
            if (item.chip == m_dragged)
                painter.setOpacity(draggedOpacity);
            paintChip(painter, m_laid->chips[std::size_t(item.chip)]);
            painter.restore();
            break;
        }
    }
}

} // namespace zemarill
