#pragma once

#include <QColor>
#include <QImage>
#include <QString>
#include <QWidget>

#include <memory>

namespace zemarill {

class AnimatedValue;

// A reward of the result dialog: a tinted box with the reward's picture, title and text in a
// centred column. It grows from nothing to its size, overshooting a little, when first shown.
class RewardBanner : public QWidget {
    Q_OBJECT
public:
    static constexpr int growthMs = 700;

    RewardBanner(const QColor &color, QStringView image, const QString &title, const QString &text,
                 QWidget *parent = nullptr);
    ~RewardBanner() override;

    const QString &title() const { return m_title; }
    const QString &text() const { return m_text; }
    double growth() const;

    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QColor m_color;
    QImage m_image;
    QString m_title;
    QString m_text;
    std::unique_ptr<AnimatedValue> m_growth;
    bool m_grown = false;
};

} // namespace zemarill
