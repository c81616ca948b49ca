#pragma once

#include <QAbstractButton>
#include <QColor>

namespace zemarill {

// An on/off switch: a rounded track with a round thumb that sits at the right when on.
class ToggleSwitch : public QAbstractButton {
    Q_OBJECT
public:
    explicit ToggleSwitch(const QColor &onThumb, QWidget *parent = nullptr);

    QSize sizeHint() const override { return {52, 32}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QColor m_onThumb;
};

} // namespace zemarill
