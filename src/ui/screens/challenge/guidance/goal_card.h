#pragma once

#include "models/challenge.h"

#include <QColor>
#include <QWidget>

class QLabel;
class QScrollArea;

namespace zemarill {

// The challenge's prompt, or the free-mode description.
QString introFullText(const Challenge *challenge);
// The folded card's one line.
QString introLabel(const Challenge *challenge);

// The goal card above the main area: the full text in a small scrolling box, or folded to one
// line; a tap anywhere on it folds or unfolds it.
class GoalCard : public QWidget {
    Q_OBJECT
public:
    GoalCard(const Challenge *challenge, bool isSecretZone, QWidget *parent = nullptr);

    void setCollapsed(bool collapsed);
    bool isCollapsed() const { return m_collapsed; }
    // As a tap, from assistive technology, while the card takes input.
    void press();

signals:
    void toggled();

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QWidget *buildFolded();
    QWidget *buildOpen();
    QLabel *chevron(bool open, QWidget *parent) const;
    static void passTapsThrough(QWidget &form);
    void showFold();
    void fitTextBox(int textWidth);

    const Challenge *m_challenge;
    bool m_secret;
    bool m_collapsed = false;
    QWidget *m_folded;
    QWidget *m_open;
    QScrollArea *m_textBox = nullptr;
};

} // namespace zemarill
