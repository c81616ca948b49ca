#pragma once

#include "paint/theme_colors.h"
#include "ui/kit/overlay.h"

#include <QColor>
#include <QString>

#include <memory>
#include <vector>

class QPushButton;
class QVBoxLayout;

namespace zemarill {

class CardFrame;

// One button of a dialog's action row; a dialog answers the pressed button's answer.
struct DialogAction {
    enum class Style { text, filled, outlined };
    QString text;
    QString objectName;
    int answer = 0;
    Style style = Style::text;
    bool isDefault = false;
};

// The colours of a dialog; the result dialog has a dark one.
struct DialogLook {
    QColor card = Qt::white;
    QColor text = QColor::fromRgba(themeColor::ink);
    QColor accent = QColor::fromRgba(themeColor::brandBlue);
    double radius = 20;
};

// A card over a scrim with a title, a body and a row of actions. The answer is an int.
class DialogOverlay : public Overlay {
    Q_OBJECT
public:
    DialogOverlay(const QString &title, std::unique_ptr<QWidget> body, const std::vector<DialogAction> &actions,
                  const DialogLook &look);
    DialogOverlay(const QString &title, std::unique_ptr<QWidget> body, const std::vector<DialogAction> &actions)
        : DialogOverlay(title, std::move(body), actions, DialogLook())
    {
    }

    // A body of plain text in the dialog's colours.
    static std::unique_ptr<QWidget> textBody(const QString &text, const DialogLook &look = DialogLook());

    QRect cardRect() const override;
    QPushButton *actionButton(int answer) const;

protected:
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    // Centred, as tall as its content at its width and no taller than the window leaves.
    void placeCard();

    CardFrame *m_card;
    std::vector<std::pair<int, QPushButton *>> m_buttons;
};

} // namespace zemarill
