#include "ui/screens/shop/shop_catalog.h"

#include "paint/image_assets.h"

#include <cmath>
#include <numbers>

namespace zemarill {

const std::array<GemPack, 5> gemPacks{{
    {u"gems_xs", 20, 80, u"Básica", images::basicGemA, 0xFF2F8FE0},
    {u"gems_s", 50, 200, u"Básica", images::basicGemB, 0xFFE0791E},
    {u"gems_m", 120, 480, u"Básica", images::basicGemC, 0xFF4CAF50},
    {u"gems_l", 300, 1200, u"Rara", images::rareGemA, 0xFFD9A521},
    {u"gems_xl", 700, 2800, u"Rara", images::rareGemB, 0xFF8B3FD4},
}};

const std::array<KeyPack, 2> keyPacks{{
    {u"keys_s", 3, 60, images::key, 0xFFB5651D},
    {u"keys_m", 8, 150, images::key, 0xFFB5651D},
}};

const ShopChest bigGemChest{1000, 0xFF8B3FD4, images::bigGemChest, u"Cofre de gemas grande",
                            u"Contiene 250 gemas de un solo golpe"};
const ShopChest levelChest{500, 0xFF2E8B7B, images::levelChest, u"Cofre de nivel",
                           u"Elige cualquier nivel bloqueado y desbloquéalo directo"};

double pulseScale(double t, int index)
{
    return 0.92 + 0.18 * (std::sin(2 * std::numbers::pi * t - 0.6 * index) + 1) / 2;
}

QString keyCount(qint64 keys)
{
    return QStringLiteral("%1 llave%2").arg(keys).arg(keys >= 2 ? QStringLiteral("s") : QString());
}

} // namespace zemarill
