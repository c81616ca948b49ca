#pragma once

#include "ui/kit/overlay.h"

#include <QStringList>

#include <optional>

namespace zemarill {

class CardFrame;

// A menu anchored to a rectangle of the window: one row per option, a tick before the current
// one. It answers the chosen option's index (an int). No scrim; a press outside dismisses it.
class PopupMenu : public Overlay {
    Q_OBJECT
public:
    PopupMenu(const QStringList &options, std::optional<int> current, const QRect &anchor);

    QRect cardRect() const override;
    static constexpr int rowHeight = 32;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    CardFrame *m_card;
    QRect m_anchor;
};

} // namespace zemarill
