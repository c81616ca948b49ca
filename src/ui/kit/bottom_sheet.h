#pragma once

#include "ui/kit/overlay.h"

#include <QColor>

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QScrollArea;

namespace zemarill {

class AnimatedValue;
class CardFrame;

// A sheet that slides up from the bottom: grab bar, title, an optional part that stays in place,
// and content that scrolls beyond the sheet's greatest height. Both parts are built by functions,
// and built again by rebuild() while the sheet is open, so that they follow their model. Dragging
// the sheet down past half its height, or flicking it down, dismisses it; a shorter drag lets
// it rise back.
class BottomSheet : public Overlay {
    Q_OBJECT
public:
    using ContentBuilder = std::function<std::unique_ptr<QWidget>(BottomSheet &sheet)>;

    BottomSheet(const QString &title, ContentBuilder builder, const QColor &color = Qt::white);
    ~BottomSheet() override;

    // The part between the title and the scrolling content; none unless set.
    void setPinned(ContentBuilder builder);
    void rebuild();
    QRect cardRect() const override;
    // The greatest share of the window's height the sheet takes, unless set lower.
    static constexpr double tallest = 0.85;
    void setTallestShare(double share);
    // Always this share of the window's height, however little the content needs.
    void setFixedShare(double share);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void place();
    void buildPinned();

    // A drag of the card by the pointer: where it was pressed, and the last move's speed.
    struct CardDrag {
        double pressedY;
        double lastY;
        quint64 lastTime;
        double speed = 0; // px/s, downward positive
    };

    ContentBuilder m_builder;
    ContentBuilder m_pinnedBuilder;
    CardFrame *m_card;
    QWidget *m_pinned = nullptr;
    QScrollArea *m_scroll;
    std::unique_ptr<AnimatedValue> m_rise; // 0 hidden below the window, 1 fully up
    double m_tallestShare = tallest;
    std::optional<CardDrag> m_drag;
    bool m_fixedShare = false;
};

} // namespace zemarill
