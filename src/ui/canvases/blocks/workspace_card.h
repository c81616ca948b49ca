#pragma once

#include "ui/kit/drop_target.h"

#include <QWidget>

class QScrollArea;

namespace zemarill {

// The rounded card around the workspace (dark in the secret zone) with the scroll view of the
// program 14 px in. Its inset takes drops too: a drop there goes where it would at the nearest
// point of the program in view, so that no drop on the card is lost.
class WorkspaceCard final : public QWidget, public DropAreaLender {
    Q_OBJECT
public:
    WorkspaceCard(bool secret, QWidget *parent = nullptr);

    // Holds the blocks canvas once the screen made it.
    QScrollArea &scrollArea() const { return *m_scroll; }

    std::optional<Lent> lentTargetsAt(QPointF local) const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    bool m_secret;
    QScrollArea *m_scroll;
};

} // namespace zemarill
