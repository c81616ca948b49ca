#pragma once

#include <QWidget>

namespace zemarill {

struct OnboardingPageData;

// One page of the tour: its panel, centred, scrolling when it does not fit.
QWidget *buildPage(const OnboardingPageData &page);

// The row of dots under the pager; the current page's is dark.
class PageDots : public QWidget {
    Q_OBJECT
public:
    static constexpr int dot = 8;
    static constexpr int gap = 3;

    PageDots(int count, QWidget *parent = nullptr);

    int current() const { return m_current; }
    void setCurrent(int index);
    QColor colorOf(int index) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int m_count;
    int m_current = 0;
};

} // namespace zemarill
