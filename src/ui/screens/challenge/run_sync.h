#pragma once

#include "ui/screens/challenge/screen_parts.h"

#include <QObject>
#include <QRect>

#include <chrono>
#include <functional>
#include <memory>

namespace zemarill {

class AnimatedValue;
class PausedBadge;

// The value that puts the middle of a box at the middle of the viewport, within the scroll range.
int centredScrollValue(const QRect &box, int viewportHeight, int minimum, int maximum);

// What the challenge screen shows of its runs, kept in step with the run controller: the terminal,
// the speed row and the stop button in the console pane, the paused badge over the workspace
// card, the highlighted block in the canvas and the scroll to it, the messages; and the actions of
// the bottom bar.
class RunSync : public QObject {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds stepScrollTime{220};

    explicit RunSync(const ScreenParts &parts);
    ~RunSync() override;

    // The action of a bottom bar control, or none for a control that is not the run's.
    std::function<void()> barAction(const QString &objectName);
    const PausedBadge &badge() const { return *m_badge; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void stateChanged();
    void scrollToStepBlock();

    ScreenParts m_parts;
    PausedBadge *m_badge;
    std::unique_ptr<AnimatedValue> m_scroll;
};

} // namespace zemarill
