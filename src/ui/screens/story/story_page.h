#pragma once

#include "paint/theme.h"
#include "ui/kit/page_stack.h"

#include <QColor>
#include <QString>

class QScrollArea;
class QVBoxLayout;

namespace zemarill {

class CardFrame;

// Text of the story screens: the display family at the size, the weight and in the colour.
TextStyle storyStyle(double pixelSize, int weight, const QColor &color);

// What both story screens are made of: an app bar over a scrolling column, which they fill with
// a chapter panel, a section of cards and the button that closes the screen. They change nothing.
class StoryPage : public Page {
    Q_OBJECT
public:
    QScrollArea &scrollArea() const { return *m_scroll; }

protected:
    explicit StoryPage(const QString &title);

    // The panel in the colour: an optional picture, centred, then the heading, the title and the text.
    void addChapterPanel(const QColor &color, QWidget *picture, const QString &heading, const QString &title,
                         const QString &text);
    void addSectionHeading(const QString &text, const QColor &color);
    void addCard(CardFrame *card);
    // A filled button in the colour that closes the screen.
    void addCloseButton(const QString &text, const QColor &color);
    void addSpace(int pixels);

    // A card of the list: white, with a border in the colour; the emoji at the left of the content.
    CardFrame *storyCard(const QColor &color, const QString &emoji, double emojiPixels, QVBoxLayout *content) const;

private:
    QScrollArea *m_scroll;
    QWidget *m_content;
    QVBoxLayout *m_column;
};

} // namespace zemarill
