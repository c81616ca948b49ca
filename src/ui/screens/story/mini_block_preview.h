#pragma once

#include "paint/blocks/scratch_block_painter.h"

#include <QString>
#include <QWidget>

#include <vector>

namespace zemarill {

// A small, inert picture of a block: its template's texts, with each hole as a small white box,
// flowing and wrapping on the block shape in the category's colours. It takes no taps or drags.
class MiniBlockPreview : public QWidget {
    Q_OBJECT
public:
    // One piece of the picture: a text of the template, or a hole.
    struct Piece {
        bool isHole = false;
        QString text;

        friend bool operator==(const Piece &, const Piece &) = default;
    };

    MiniBlockPreview(const QString &blockTemplate, const QString &category, QWidget *parent = nullptr);

    // The template cut at its holes ("{0}", "{1}" …), left to right; empty texts are left out.
    static std::vector<Piece> pieces(const QString &blockTemplate);

    const ScratchBlockPainter &shape() const { return m_shape; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    ScratchBlockPainter m_shape;
};

} // namespace zemarill
