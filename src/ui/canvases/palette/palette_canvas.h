#pragma once

#include "editor/drag_payload.h"
#include "ui/canvases/palette/palette_contents.h"

#include <QHash>
#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace zemarill {

class DragController;
class DragSource;
struct PaletteChip;

// The palette's strips and category groups, painted as one canvas. Every chip drags at once
// (past the platform's drag distance; a release before it is a tap): a palette chip carries its
// block and a tap on it asks for it to be appended, a reporter chip carries a ReporterDrag and
// ignores taps, a variable chip carries the name.
class PaletteCanvas : public QWidget {
    Q_OBJECT
public:
    struct Contents {
        std::vector<PaletteStrip> strips;
        std::vector<CategoryGroup> groups;
        bool secretZone = false;
        friend bool operator==(const Contents &, const Contents &) = default;
    };

    PaletteCanvas(DragController &drags, QWidget *parent = nullptr);
    ~PaletteCanvas() override;

    // Lays the chips out again when the contents differ from those shown, keeping the pictures
    // of the chips that stay; answers true when they differed.
    bool setContents(Contents contents);
    // Called with the block of a tapped palette chip.
    void setOnAppend(std::function<void(const BlockDefPtr &)> append) { m_append = std::move(append); }

    // Where each chip stands, for tests and the tutorial's pointing hand; in order of painting.
    struct ChipPlace {
        QRect rect;
        DragPayload payload;
    };
    std::vector<ChipPlace> chipPlaces();

    // A chip to keep in its place on the screen across a change of the contents: the one under
    // the pointer when the pointer is in the visible part, else the first chip in sight.
    struct Anchor {
        QString key;
        int occurrence = 0; // the same block may be offered more than once
        int top = 0;
    };
    std::optional<Anchor> anchorIn(const QRect &visible);
    // Where the anchored chip's top is now, if it is still offered.
    std::optional<int> topOf(const Anchor &anchor);

    // The greatest height, at most the one given, whose edge cuts no line of chips at the canvas's
    // width: a cut line goes below it together with the label or header it starts.
    int wholeLinesHeight(int height);

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Item;
    struct Line;
    struct Laid;
    using Pictures = QHash<QString, PaletteChip>;
    int chipCap() const;
    Laid layOut(int width) const;
    void ensureLayout();
    const Item *itemAt(QPoint local);

    Contents m_contents;
    std::unique_ptr<Laid> m_laid;
    // The pictures of the chips laid out last, by chip; layOut() takes what it can from them.
    mutable Pictures m_pictures;
    std::optional<QPoint> m_pointer; // where the pointer is over the canvas
    std::function<void(const BlockDefPtr &)> m_append;
    DragSource *m_source = nullptr;
    int m_pressed = -1; // the chip under the press, until it is tapped or dragged
    int m_dragged = -1; // the chip shown at 40 % while its drag lasts
};

} // namespace zemarill
