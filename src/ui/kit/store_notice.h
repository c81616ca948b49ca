#pragma once

#include <QString>
#include <QWidget>

class QLabel;

namespace zemarill {

class StoreProblems;

// Tells the learner what went wrong with their stored progress, each problem once per session:
// that progress cannot be saved on this computer, or that the saved file could not be read and
// where it was kept. Unlike a transient message it stays at the bottom of the window until the
// learner dismisses it: what it says decides whether today's work is kept.
class StoreNotice : public QWidget {
    Q_OBJECT
public:
    // Shows what problems holds already, then each problem as it is reported.
    StoreNotice(const StoreProblems &problems, QWidget &window);

    // The text shown now; empty while the notice is hidden.
    QString text() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void tellNewProblems();
    void place();

    const StoreProblems &m_problems;
    QLabel *m_label;
    bool m_toldCannotSave = false;
    bool m_toldDamagedFile = false;
};

} // namespace zemarill
