#pragma once

#include <QWidget>

namespace zemarill {

class RepeatingAnimation;

// A circular progress indicator turning while something loads.
class LoadingSpinner : public QWidget {
    Q_OBJECT
public:
    explicit LoadingSpinner(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    RepeatingAnimation *m_turn;
};

} // namespace zemarill
