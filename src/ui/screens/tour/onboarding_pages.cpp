/*
 * Holds the tour's fixed content: five pages in Spanish about the home map, Vor's closing page
 * that leads into the tutorial, and the tutorial's one-block palette. Each page pairs a theme
 * colour, an image asset, a title and a body text. The screen builds the array's pages in order
 * and then appends vorPage, which is why onboardingPageCount is the array size plus one.
 */
#include "ui/screens/tour/onboarding_pages.h"

#include "paint/image_assets.h"
#include "paint/theme_colors.h"

namespace zemarill {

// The pager shows the pages in this order. To change how many there are, change the array size in
// the header, and onboardingPageCount follows it.
const std::array<OnboardingPageData, 5> onboardingPages{{
    {themeColor::brandBlue, images::worldInfoBook, QStringLiteral("Así se ve tu camino"),
     QStringLiteral("Cada mundo tiene un camino de retos para resolver en orden. Toca la TARJETA de un mundo (no un nivel) "
                    "para leer su historia dentro del Ondrelia antes de jugarlo.")},
    {themeColor::brandGreen, images::freeMode, QStringLiteral("Modo libre"),
     QStringLiteral("En la primera tarjeta de tu camino puedes practicar sin un reto fijo: arma lo que quieras con los "
                    "bloques que ya conoces y ejecuta tu código para ver qué hace.")},
    {themeColor::brandGold, images::experience, QStringLiteral("Puntos y racha"),
     QStringLiteral("Cada reto que resuelves te da puntos (aparecen en el ranking) y XP para gastar en la tienda. Juega "
                    "seguido para mantener tu racha encendida.")},
    {themeColor::gemPurple, images::basicGemA, QStringLiteral("Gemas"),
     QStringLiteral("Se consiguen abriendo cofres. Úsalas en la tienda, o como combustible para pedirle una pista a Vor "
                    "cuando te atores en un reto.")},
    {themeColor::keyBronze, images::key, QStringLiteral("Llaves y cofres"),
     QStringLiteral("El último reto antes de un cofre te da una llave. Gástala para abrirlo y ganar gemas. Junta 3 llaves "
                    "normales y se funden solas en 1 llave MAESTRA, que abre cualquier cofre — hasta uno todavía "
                    "bloqueado.")},
}};

// This page is kept out of the array because the screen always adds it last. On the last page, the
// start button replaces the next button.
const OnboardingPageData vorPage{
    themeColor::brandBlueDeep, images::helperVor, QStringLiteral("Vor te ha estado esperando"),
    QStringLiteral("En el Ondrelia vive Vor, un sobreviviente que aprendió a base de retos mucho antes de que tú llegaras. "
                   "La leyenda contaba que un día llegaría un guerrero del código — y por eso él sigue aquí, esperando. "
                   "Cuando pidas una pista, es su voz la que te responde... pero hablar le cuesta energía: necesita gemas "
                   "como combustible para ayudarte.\n\nAhora vamos a practicar lo básico en un mini reto de un solo "
                   "bloque: arrastrarlo, completarlo, ejecutarlo, ver la terminal y encontrar qué funciones existen.")};

std::vector<BlockDefPtr> tutorialPalette()
{
    // The slot's two choices are string literals that include their quotes, so the chosen text
    // goes into print() as a valid argument.
    auto slot = std::make_shared<const SlotDef>(
        SlotDef{{QStringLiteral("\"¡Hola, Ondrelia!\""), QStringLiteral("\"Ya sé jugar\"")}, false});
    // Each call builds a fresh vector and block. The one block is print, in the salida category,
    // with {0} filled from the slot above.
    return {std::make_shared<const BlockDef>(BlockDef{.templateText = QStringLiteral("print({0})"),
                                                      .category = QStringLiteral("salida"),
                                                      .slotDefs = {slot}})};
}

} // namespace zemarill
