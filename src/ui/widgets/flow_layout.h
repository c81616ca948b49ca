#pragma once

#include <QLayout>
#include <QList>

namespace zemarill {

// Lays its items out left to right and wraps them onto further lines, each item centred
// vertically on its line, each line at the left or the right. Preferably on one line; at the least
// as wide as its widest item.
class FlowLayout : public QLayout {
    Q_OBJECT
public:
    FlowLayout(int spacing, QWidget *parent = nullptr);
    ~FlowLayout() override;

    // Qt::AlignLeft (the default) or Qt::AlignRight.
    void setLineAlignment(Qt::AlignmentFlag alignment) { m_lineAlignment = alignment; }

    void addItem(QLayoutItem *item) override;
    int count() const override { return int(m_items.size()); }
    QLayoutItem *itemAt(int index) const override { return m_items.value(index); }
    QLayoutItem *takeAt(int index) override;

    Qt::Orientations expandingDirections() const override { return {}; }
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;
    QSize minimumSize() const override;
    void setGeometry(const QRect &rect) override;

private:
    // Places the items in rect (or only measures, when place is false); answers the height used.
    int arrange(const QRect &rect, bool place) const;

    QList<QLayoutItem *> m_items;
    int m_gap;
    Qt::AlignmentFlag m_lineAlignment = Qt::AlignLeft;
};

} // namespace zemarill
