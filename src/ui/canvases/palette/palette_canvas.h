#pragma once

#include "ui/canvases/palette/palette_contents.h"
#include "ui/kit/drag_payload.h"

#include <QWidget>

#include <functional>
#include <memory>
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
    };

    PaletteCanvas(DragController &drags, QWidget *parent = nullptr);
    ~PaletteCanvas() override;

    void setContents(Contents contents);
    // Called with the block of a tapped palette chip.
    void setOnAppend(std::function<void(const BlockDefPtr &)> append) { m_append = std::move(append); }

    // Where each chip stands, for tests and the tutorial's pointing hand; in order of painting.
    struct ChipPlace {
        QRect rect;
        DragPayload payload;
    };
    std::vector<ChipPlace> chipPlaces();

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    struct Item;
    struct Laid;
    using Chips = std::vector<PaletteChip>;
    int chipCap() const;
    Laid layOut(int width) const;
    void ensureLayout();
    const Item *itemAt(QPoint local);

    Contents m_contents;
    std::unique_ptr<Laid> m_laid;
    // The chips' pictures, kept while only the canvas's width changes; layOut() fills them.
    mutable std::shared_ptr<Chips> m_chips;
    mutable int m_chipsCap = -1;
    std::function<void(const BlockDefPtr &)> m_append;
    DragSource *m_source = nullptr;
    int m_dragged = -1; // the chip shown at 40 % while its drag lasts
};

} // namespace zemarill
