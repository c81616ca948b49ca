#pragma once

#include <QWidget>

#include <chrono>

#include <memory>
#include <optional>
#include <vector>

namespace zemarill {

class AnimatedValue;

// Pages side by side, one shown at a time; a move slides to another page over 280 ms and a
// horizontal swipe drags them, settling on the page nearest where it was let go.
class TourPager : public QWidget {
    Q_OBJECT
public:
    static constexpr std::chrono::milliseconds moveTime{280};

    explicit TourPager(QWidget *parent = nullptr);
    ~TourPager() override;

    // The pager takes the page.
    void addPage(QWidget *page);
    int count() const { return int(m_pages.size()); }
    QWidget *page(int index) const { return m_pages.at(std::size_t(index)); }
    void moveTo(int index);
    // Where the pager is, in pages: 2.5 is halfway between the third and the fourth.
    double position() const;

signals:
    // A swipe came to rest on this page.
    void swipedTo(int index);

protected:
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    void place();

    std::vector<QWidget *> m_pages;
    std::unique_ptr<AnimatedValue> m_position;
    int m_target = 0;
    std::optional<double> m_dragStart; // the pointer's x where the swipe began
};

} // namespace zemarill
