/*
 * Assembles the story pages: the constructor puts an app bar above a scroll area whose content
 * column the add methods fill, and storyCard builds cards that addCard then moves into that
 * column. Every add method appends to the same layout, so callers must add in the order things are
 * shown.
 */
#include "ui/screens/story/story_page.h"

#include "paint/theme.h"
#include "ui/kit/app_bar.h"
#include "ui/kit/app_scroll_behavior.h"
#include "ui/kit/card_frame.h"
#include "ui/kit/labels.h"
#include "ui/widgets/line_icon.h"
#include "ui/widgets/pixel_panel.h"
#include "ui/widgets/styled_text.h"
#include "ui/widgets/theme_widgets.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace zemarill {
namespace {

constexpr int listPadding = 20;

StyledText *styledText(const QString &text, const TextStyle &style, const QString &objectName, QWidget *parent)
{
    auto *label = new StyledText(text, style, parent);
    label->setObjectName(objectName);
    return label;
}

} // namespace

TextStyle storyStyle(double pixelSize, int weight, const QColor &color)
{
    return TextStyle{displayFamily.toString(), pixelSize, weight, color};
}

StoryPage::StoryPage(const QString &title)
    : m_scroll(new QScrollArea(this)), m_content(new QWidget), m_column(new QVBoxLayout(m_content))
{
    setAutoFillBackground(true);
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(appBar(*this, title));

    m_scroll->setObjectName(QStringLiteral("storyList"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    // The content follows the viewport's width, and with the horizontal bar off the list never
    // scrolls sideways.
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Neither the viewport nor the content paints a background, so the page's own auto-filled
    // background shows behind the list.
    m_scroll->viewport()->setAutoFillBackground(false);
    m_content->setAutoFillBackground(false);
    m_column->setContentsMargins(listPadding, listPadding, listPadding, listPadding);
    m_column->setSpacing(0);
    m_scroll->setWidget(m_content);
    AppScrollBehavior::applyTo(*m_scroll);
    // Stretch 1 gives the list all the height left under the app bar.
    page->addWidget(m_scroll, 1);
}

void StoryPage::addChapterPanel(const QColor &color, QWidget *picture, const QString &heading, const QString &title,
                                const QString &text)
{
    auto *inside = new QWidget;
    auto *column = new QVBoxLayout(inside);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // A null picture is allowed and leaves no spacing above the heading.
    if (picture) {
        column->addWidget(picture, 0, Qt::AlignHCenter);
        column->addSpacing(12);
    }
    TextStyle headingStyle = storyStyle(12, 800, withOpacity(Qt::white, 0.85));
    headingStyle.letterSpacing = 1.2;
    StyledText *headingText = styledText(heading, headingStyle, QStringLiteral("chapterHeading"), inside);
    headingText->setShadows(pixelTextOutline(1));
    column->addWidget(headingText);
    column->addSpacing(4);
    StyledText *titleText = styledText(title, storyStyle(24, 900, Qt::white), QStringLiteral("chapterTitle"), inside);
    titleText->setShadows(pixelTextOutline());
    column->addWidget(titleText);
    column->addSpacing(10);
    StyledText *body = styledText(text, storyStyle(14.5, 700, Qt::white), QStringLiteral("chapterText"), inside);
    body->setLineHeight(1.4);
    body->setShadows(pixelTextOutline(1.5));
    column->addWidget(body);

    // inside is built without a parent and passed to the panel, which is itself made a child of
    // m_content.
    auto *panel = new PixelPanel({color, darkenColor(color), QMargins(20, 20, 20, 24), 20, 9}, inside, m_content);
    panel->setObjectName(QStringLiteral("chapterPanel"));
    m_column->addWidget(panel);
}

void StoryPage::addSectionHeading(const QString &text, const QColor &color)
{
    m_column->addWidget(styledText(text, storyStyle(16, 800, color), QStringLiteral("sectionHeading"), m_content));
}

void StoryPage::addCard(CardFrame *card)
{
    // storyCard builds cards without a parent; here they become children of the list, each
    // followed by 10 px, so two cards stand 10 px apart.
    card->setParent(m_content);
    m_column->addWidget(card);
    m_column->addSpacing(10);
}

void StoryPage::addCloseButton(const QString &text, const QColor &color)
{
    QPushButton *button = accessibleButton(text, QStringLiteral("storyCloseButton"), m_content);
    setThemeRole(*button, ThemeRole::filledButton);
    // The style sheet sets the fill over the themed role: the colour at rest, and darkenColor of
    // it by 0.06 while pressed.
    button->setStyleSheet(QStringLiteral("QPushButton { background: %1; } QPushButton:pressed { background: %2; }")
                              .arg(color.name(), darkenColor(color, 0.06).name()));
    button->setIcon(lineIcon(LineIcon::compass, Qt::white));
    button->setIconSize(QSize(20, 20));
    button->setCursor(Qt::PointingHandCursor);
    // With this page as the connection's context the handler goes away with the page; a page not
    // on a stack ignores the click.
    connect(button, &QPushButton::clicked, this, [this] {
        if (PageStack *stack = pageStack())
            stack->close(this);
    });
    m_column->addWidget(button);
}

void StoryPage::addSpace(int pixels)
{
    m_column->addSpacing(pixels);
}

CardFrame *StoryPage::storyCard(const QColor &color, const QString &emoji, double emojiPixels, QVBoxLayout *content) const
{
    auto *card = new CardFrame;
    card->setRadius(14);
    card->setBorder(withOpacity(color, 0.35), 1.5);
    auto *row = new QHBoxLayout(card);
    row->setContentsMargins(14, 14, 14, 14);
    row->setSpacing(12);
    QLabel *mark = plainTextLabel(emoji, card);
    mark->setFont(fontWithPixelSize(displayFamily.toString(), emojiPixels));
    // Top-aligned, so the emoji stays beside the first line when the content grows tall.
    row->addWidget(mark, 0, Qt::AlignTop);
    // The caller's column loses its own margins and spacing, so only the row's 14 px margins and
    // 12 px gap frame it.
    content->setContentsMargins(0, 0, 0, 0);
    content->setSpacing(0);
    row->addLayout(content, 1);
    return card;
}

} // namespace zemarill
