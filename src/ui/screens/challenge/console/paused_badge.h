#pragma once

#include <QWidget>

namespace zemarill {

// The badge over the workspace card while a run is paused: it tells the learner that the run
// waits and can be stepped. It takes no pointer input.
class PausedBadge : public QWidget {
    Q_OBJECT
public:
    static constexpr int inset = 10; // from the card's top and right edges

    PausedBadge(bool secretZone, QWidget *parent);

    QSize sizeHint() const override;
    // At the top right of its parent.
    void place();

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_secret;
};

} // namespace zemarill
