/*
 * Moves the level-zero tutorial forward one step at a time, each step waiting for its own event,
 * and gives each step's banner text.
 */
#include "ui/screens/challenge/guidance/tutorial.h"

#include <array>

namespace zemarill {
namespace {

constexpr std::array<QStringView, Tutorial::lastStep> advancingEvents{u"placed", u"filled", u"ran", u"opened_book"};

} // namespace

bool Tutorial::advance(QStringView event)
{
    // isDone is checked first, so the index never runs past the array; any event other than the
    // current step's is ignored, even one meant for a later step.
    if (isDone() || event != advancingEvents[std::size_t(m_step)])
        return false;
    ++m_step;
    return true;
}

QString Tutorial::bannerText(int step)
{
    switch (step) {
    case 0: return QStringLiteral("👉 Arrastra el bloque que señala la mano (abajo) hacia el lienzo de arriba.");
    case 1: return QStringLiteral("✏️ Toca los \"···\" del bloque para elegir o escribir qué va a decir.");
    case 2: return QStringLiteral("▶️ Toca \"Ejecutar\" para correr tu código.");
    case 3:
        return QStringLiteral("🖥️ ¡Mira! Esa caja negra es la terminal: ahí aparece lo que tu programa imprime. Ahora "
                              "toca el ícono 📖 que está latiendo en verde, abajo, para ver qué funciones existen.");
    // Steps past 3, the finished tutorial included, have no banner.
    default: return {};
    }
}

} // namespace zemarill
