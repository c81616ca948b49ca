#pragma once

#include "engine/program/placed_block.h"

#include <QObject>
#include <QRect>

#include <functional>
#include <memory>
#include <optional>

class QScrollArea;

namespace zemarill {

class AnimatedValue;
class ChallengeScreen;
class PausedBadge;

// Where the workspace's canvas shows a block, in the coordinates of the canvas itself.
using BlockLocator = std::function<std::optional<QRect>(const PlacedBlockPtr &block)>;

// The value that puts the middle of a box at the middle of the viewport, within the scroll range.
int centredScrollValue(const QRect &box, int viewportHeight, int minimum, int maximum);

// What the challenge screen shows of its runs, kept in step with the run controller: the terminal,
// the speed row and the stop button in the console pane, the paused badge over the workspace
// card, the scroll to the highlighted block, the messages; and the actions of the bottom bar.
class RunViews : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds stepScrollTime{220};

    RunViews(ChallengeScreen &screen, QWidget &workspaceCard);
    ~RunViews() override;

    // The action of a bottom bar control, or none for a control that is not the run's.
    std::function<void()> barAction(const QString &objectName);
    void setBlockLocator(BlockLocator locator) { m_locateBlock = std::move(locator); }
    const PausedBadge &badge() const { return *m_badge; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void stateChanged();
    void scrollToStepBlock();

    ChallengeScreen &m_screen;
    QWidget &m_card;
    PausedBadge *m_badge;
    BlockLocator m_locateBlock;
    std::unique_ptr<AnimatedValue> m_scroll;
};

} // namespace zemarill
