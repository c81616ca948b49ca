#pragma once

#include "ui/screens/challenge/guidance/tutorial_views.h"
#include "ui/screens/challenge/screen_parts.h"

#include <QObject>
#include <QPointer>

#include <memory>
#include <optional>

class QToolButton;
class QWidget;

namespace zemarill {

class BossBanner;
class GoalCard;
class PaletteCanvas;
class RepeatingAnimation;
class TutorialBanner;

// What the challenge screen shows of its guidance and its boss, kept in step with the state: the
// boss banner, the goal card or the tutorial's banner, the drag ghost over the left column, the
// pointing hand at the first palette chip, the pulsing hint and book buttons; and the window's
// dialogs and messages for the state's flows.
class GuidanceSync : public QObject {
    Q_OBJECT
public:
    explicit GuidanceSync(const ScreenParts &parts);
    ~GuidanceSync() override;

    BossBanner *bossBanner() const { return m_boss; }
    DragGhost *ghost() const { return m_ghost; }
    PointingHand *hand() const { return m_hand; }
    double heartbeatPhase() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void stateChanged();
    void followLoops();
    void placeDecorations();
    PaletteCanvas *paletteCanvas() const;
    std::optional<QPointF> firstChipInGhost() const;

    ScreenParts m_parts;
    QWidget &m_card;
    BossBanner *m_boss = nullptr;
    GoalCard *m_goal = nullptr;
    TutorialBanner *m_tutorial = nullptr;
    DragGhost *m_ghost = nullptr;
    QPointer<PointingHand> m_hand;
    QToolButton *m_hint = nullptr;
    std::unique_ptr<RepeatingAnimation> m_heartbeat;
    std::unique_ptr<RepeatingAnimation> m_ghostLoop;
    bool m_placePosted = false;
};

} // namespace zemarill
