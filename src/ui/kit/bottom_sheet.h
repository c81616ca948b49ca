#pragma once

#include "ui/kit/overlay.h"

#include <QColor>

#include <functional>
#include <memory>

class QLabel;
class QScrollArea;

namespace zemarill {

class AnimatedValue;
class CardFrame;

// A sheet that slides up from the bottom: grab bar, title, and content that scrolls beyond the
// sheet's greatest height. Its content is built by a function, and built again by rebuild()
// while the sheet is open, so that it follows its model.
class BottomSheet : public Overlay {
    Q_OBJECT
public:
    using ContentBuilder = std::function<std::unique_ptr<QWidget>(BottomSheet &sheet)>;

    BottomSheet(const QString &title, ContentBuilder builder, const QColor &color = Qt::white);
    ~BottomSheet() override;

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

private:
    void place();

    ContentBuilder m_builder;
    CardFrame *m_card;
    QScrollArea *m_scroll;
    std::unique_ptr<AnimatedValue> m_rise; // 0 hidden below the window, 1 fully up
    double m_tallestShare = tallest;
    bool m_fixedShare = false;
};

} // namespace zemarill
