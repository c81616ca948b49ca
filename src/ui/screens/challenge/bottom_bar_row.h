#pragma once

#include "ui/screens/challenge/bottom_bar.h"

#include <QPointer>
#include <QWidget>

#include <vector>

class QAbstractButton;
class QHBoxLayout;

namespace zemarill {

// The bottom bar's controls after the clear button, drawn from the bar's model. A control that
// stays from one state to the next is the same button with its look changed, so that it keeps the
// keyboard focus and its place for assistive technology; only controls that come or go are made
// or removed.
class BottomBarRow : public QWidget {
    Q_OBJECT
public:
    explicit BottomBarRow(bool secretZone, QWidget *parent = nullptr);

    void showControls(const std::vector<BarControl> &controls);
    // The button shown for a control, if any.
    QAbstractButton *button(const QString &objectName) const;

signals:
    void pressed(const QString &objectName);

private:
    QAbstractButton &buttonFor(const BarControl &control);
    void showLook(QAbstractButton &button, const BarControl &control) const;

    bool m_secretZone;
    QHBoxLayout *m_layout;
    std::vector<QPointer<QAbstractButton>> m_buttons; // as shown, left to right
};

} // namespace zemarill
