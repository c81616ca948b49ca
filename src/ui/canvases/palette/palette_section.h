#pragma once

#include "ui/canvases/palette/palette_contents.h"

#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>
#include <vector>

class QHBoxLayout;
class QLabel;
class QScrollArea;
class QSpacerItem;
class QToolButton;

namespace zemarill {

class Clipboard;
class DragController;
class PaletteCanvas;

// The palette's section of the challenge screen: the header row with the view and tool buttons,
// and below it the canvas of strips and groups, scrolling.
class PaletteSection : public QWidget {
    Q_OBJECT
public:
    struct Hooks {
        std::function<void(const BlockDefPtr &)> append = [](const BlockDefPtr &) {};
        // Every button but the book's; the screen toggles its views and runs the later screens' tools.
        std::function<void(PaletteButton)> pressed = [](PaletteButton) {};
        // After the reference sheet closed, with or without a pick.
        std::function<void()> referenceClosed = [] {};
    };

    PaletteSection(DragController &drags, Clipboard &clipboard, Hooks hooks, QWidget *parent = nullptr);

    // Rebuilt from what the screen shows now.
    void show(const std::vector<BlockDefPtr> &palette, const PaletteMode &mode, const PaletteViews &views,
              const ProgramNames &names);

    PaletteCanvas &canvas() const { return *m_canvas; }
    // The least height that shows the header row and the first row of chips whole, so that there is
    // always something to drag.
    int oneRowHeight() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // The section's height that is not the list's: its margins and its header row.
    int aroundList() const;
    // Ends the list's view at the last line of chips that it shows whole, scrolled to its top; the
    // section keeps its height, so the chip under the pointer stays where it is.
    void fitWholeLines();
    void fitWholeLinesLater();
    // The header row, drawn again only when its buttons change.
    void showHeader(std::vector<PaletteButtonState> buttons, bool secret);
    QToolButton &headerButtonFor(PaletteButton which);
    void openReference();

    Clipboard &m_clipboard;
    Hooks m_hooks;
    QHBoxLayout *m_header;
    QLabel *m_title = nullptr;
    std::vector<QPointer<QToolButton>> m_headerButtons; // as shown, left to right
    QScrollArea *m_scroll;
    PaletteCanvas *m_canvas;
    QSpacerItem *m_rest; // under the list's view, the part of a line of chips it would cut
    bool m_includeTurtle = false;
    std::optional<std::vector<PaletteButtonState>> m_buttons; // those the row shows
    bool m_secret = false;
    bool m_fitPending = false;
};

} // namespace zemarill
