/*
 * Builds a world's story page from its data: a chapter panel from the story, or from the world's
 * title and description when there is none, then one card per story element, then the close
 * button, all in the colour passed in. Each element card stacks a name with a concept tag, the
 * explanation, an optional block preview and an optional example.
 */
#include "ui/screens/story/world_story_screen.h"

#include "paint/theme.h"
#include "paint/theme_colors.h"
#include "ui/kit/card_frame.h"
#include "ui/kit/labels.h"
#include "ui/screens/story/mini_block_preview.h"
#include "ui/widgets/styled_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace zemarill {
namespace {

// Created without a parent; it gets one once the card's layouts are installed. Its fill is the
// colour at 14 % opacity, written as #AARRGGBB so the style sheet keeps the alpha.
QLabel *conceptTag(const QString &text, const QColor &color)
{
    QLabel *tag = plainTextLabel(text, nullptr);
    tag->setObjectName(QStringLiteral("elementConcept"));
    tag->setFont(fontWithPixelSize(monoFamily.toString(), 11.5, 700));
    QColor background = color;
    background.setAlphaF(0.14f);
    tag->setStyleSheet(QStringLiteral("color: %1; background: %2; border-radius: 8px; padding: 2px 8px;")
                           .arg(darkenColor(color).name(), background.name(QColor::HexArgb)));
    return tag;
}

} // namespace

WorldStoryScreen::WorldStoryScreen(WorldPtr world, const QColor &color)
    : StoryPage(world->title), m_world(std::move(world)), m_color(color)
{
    setObjectName(QStringLiteral("worldStoryScreen"));
    const std::optional<WorldStory> &story = m_world->story;
    addChapterPanel(m_color, nullptr, QStringLiteral("CAPÍTULO DEL ONDRELIA"),
                    story ? story->chapterTitle : m_world->title, story ? story->intro : m_world->description);
    // A world without a story, or whose story has no elements, gets no heading or cards: the
    // button follows the panel after 20 px.
    if (story && !story->elements.empty()) {
        addSpace(20);
        addSectionHeading(QStringLiteral("Lo que encontrarás en este mundo"), darkenColor(m_color));
        addSpace(10);
        for (const StoryElement &element : story->elements)
            addCard(elementCard(element));
    }
    addSpace(20);
    addCloseButton(QStringLiteral("Entendido, ¡a explorar!"), m_color);
}

CardFrame *WorldStoryScreen::elementCard(const StoryElement &element) const
{
    const QColor ink = darkenColor(m_color);
    auto *column = new QVBoxLayout;

    auto *heading = new QHBoxLayout;
    heading->setSpacing(8);
    auto *name = new StyledText(element.name, storyStyle(14.5, 800, ink));
    name->setObjectName(QStringLiteral("elementName"));
    heading->addWidget(name);
    heading->addWidget(conceptTag(element.conceptText, m_color), 0, Qt::AlignVCenter);
    // The stretch keeps name and tag together at the left.
    heading->addStretch(1);
    column->addLayout(heading);

    column->addSpacing(4);
    auto *explanation = new StyledText(element.explanation, storyStyle(13, 400, QColor::fromRgba(themeColor::textDark)));
    explanation->setObjectName(QStringLiteral("elementExplanation"));
    explanation->setLineHeight(1.3);
    column->addWidget(explanation);

    if (element.blockTemplate) {
        column->addSpacing(10);
        // An element without a category is drawn in the "general" category's colours.
        column->addWidget(new MiniBlockPreview(*element.blockTemplate, element.category.value_or(QStringLiteral("general"))),
                          0, Qt::AlignLeft);
    }
    if (element.example) {
        column->addSpacing(8);
        auto *example = new QHBoxLayout;
        example->setSpacing(0);
        auto *label = new StyledText(QStringLiteral("Ejemplo: "), storyStyle(12, 700, QColor::fromRgba(themeColor::textMuted)));
        example->addWidget(label, 0, Qt::AlignTop);
        auto *code = new StyledText(*element.example, monoStyle().withPixelSize(12.5).withColor(ink));
        code->setObjectName(QStringLiteral("elementExample"));
        // Stretch 1 gives the code the rest of the row beside the label, which stays at the top.
        example->addWidget(code, 1);
        column->addLayout(example);
    }

    CardFrame *card = storyCard(m_color, element.emoji, 28, column);
    card->setObjectName(QStringLiteral("elementCard"));
    return card;
}

} // namespace zemarill
