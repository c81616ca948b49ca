/*
 * Builds the story introduction page from StoryPage's pieces: a chapter panel with the lore book
 * picture, a section heading, three mission cards and a close button, all in one brand colour.
 * Each mission card is a title and a text stacked in a column that storyCard places beside its
 * emoji.
 */
#include "ui/screens/story/game_intro_screen.h"

#include "paint/image_assets.h"
#include "paint/theme.h"
#include "paint/theme_colors.h"
#include "ui/kit/card_frame.h"
#include "ui/widgets/picture.h"
#include "ui/widgets/styled_text.h"

#include <QVBoxLayout>

namespace zemarill {
namespace {

// The one colour of the panel, the cards' borders, the card titles (darkened) and the close
// button.
const QColor introColor = QColor::fromRgba(themeColor::brandBlue);

} // namespace

GameIntroScreen::GameIntroScreen() : StoryPage(QStringLiteral("Capítulo #1"))
{
    setObjectName(QStringLiteral("gameIntroScreen"));
    addChapterPanel(introColor, new Picture(images::loreBook, QSize(96, 96)), QStringLiteral("CAPÍTULO #1"),
                    QStringLiteral("Bienvenido al Ondrelia"),
                    QStringLiteral("El Ondrelia es un mundo hecho de bloques de código, y tú acabas de llegar. Py, la "
                                   "serpiente que lo habita, no entiende como nosotros — solo entiende lo que le "
                                   "escribes con bloques, en el idioma de Python."));
    addSpace(20);
    addSectionHeading(QStringLiteral("Tu misión"), buildTheme().colors.onSurface);
    addSpace(10);
    addCard(missionCard(QStringLiteral("🧩"), QStringLiteral("Arma bloques"),
                        QStringLiteral("Encaja piezas para escribir código de verdad, sin miedo a la sintaxis.")));
    // U+FE0F after the map sign asks for its emoji presentation.
    addCard(missionCard(QStringLiteral("🗺\uFE0F"), QStringLiteral("Explora mundos"),
                        QStringLiteral("Resuelve retos, junta llaves y abre cofres para avanzar.")));
    addCard(missionCard(QStringLiteral("🎉"), QStringLiteral("Diviértete aprendiendo"),
                        QStringLiteral("El objetivo es aprender a programar... ¡pasándola bien en el camino!")));
    // Added to the 10 px that addCard leaves after the last card, the button sits 30 px below it.
    addSpace(20);
    addCloseButton(QStringLiteral("¡Entendido, empecemos!"), introColor);
}

CardFrame *GameIntroScreen::missionCard(const QString &emoji, const QString &title, const QString &text) const
{
    auto *column = new QVBoxLayout;
    // Titles are the page colour darkened, at weight 800, over a 13 px body in the theme's dark
    // text colour.
    auto *name = new StyledText(title, storyStyle(14.5, 800, darkenColor(introColor)));
    name->setObjectName(QStringLiteral("missionTitle"));
    column->addWidget(name);
    column->addSpacing(4);
    auto *body = new StyledText(text, storyStyle(13, 400, QColor::fromRgba(themeColor::textDark)));
    body->setObjectName(QStringLiteral("missionText"));
    body->setLineHeight(1.3);
    column->addWidget(body);
    // storyCard zeroes this column's margins and spacing, so the 4 px added above is the only gap
    // between title and text.
    CardFrame *card = storyCard(introColor, emoji, 26, column);
    card->setObjectName(QStringLiteral("missionCard"));
    return card;
}

} // namespace zemarill
