#pragma once

#include "editor/drag_payload.h"
#include "ui/kit/drop_target.h"

#include <QObject>
#include <QPixmap>
#include <QPoint>
#include <QPointer>

#include <optional>

namespace zemarill {

class DragImage;

// Drag and drop inside one window, without the platform's drag: the source keeps the pointer
// grab and forwards moves and the release here; the image is painted by a layer that takes no
// pointer input. Escape cancels.
class DragController : public QObject {
    Q_OBJECT
public:
    struct Hover {
        QPointer<QWidget> widget;
        DropTargetProvider *provider = nullptr;
        DropTargetProvider::TargetId target = 0;
    };

    explicit DragController(QWidget &root);
    ~DragController() override;

    bool isDragging() const { return m_payload.has_value(); }
    const DragPayload *payload() const { return m_payload ? &*m_payload : nullptr; }
    const std::optional<Hover> &hovered() const { return m_hover; }
    // The layer that paints the dragged image, for tests and screenshots.
    DragImage &image() const { return *m_image; }

    void begin(DragPayload payload, const QPixmap &image, QPoint grabOffset, QPoint globalPos, double opacity = 0.85);
    void moveTo(QPoint globalPos);
    // Drops on the hovered target; answers true when a target took the payload.
    bool release(QPoint globalPos);
    void cancel();

signals:
    void started();
    void ended(bool dropped);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    std::optional<Hover> targetAt(QPoint globalPos) const;
    void setHover(std::optional<Hover> hover);
    void end(bool dropped);

    QPointer<QWidget> m_root;
    DragImage *m_image; // a child of the root
    std::optional<DragPayload> m_payload;
    std::optional<Hover> m_hover;
};

} // namespace zemarill
