/*
 * Holds the shop's fixed offers: five gem packs, two key packs and two chests, each with its price
 * in XP. It also holds the wave that scales card pictures and the Spanish wording of a key count.
 */
#include "ui/screens/shop/shop_catalog.h"

#include "paint/image_assets.h"
#include "paint/theme_colors.h"

#include <cmath>
#include <numbers>

namespace zemarill {

const std::array<GemPack, 5> gemPacks{{
    {u"gems_xs", 20, 80, u"Básica", images::basicGemA, themeColor::packBlue},
    {u"gems_s", 50, 200, u"Básica", images::basicGemB, themeColor::packOrange},
    {u"gems_m", 120, 480, u"Básica", images::basicGemC, themeColor::packGreen},
    {u"gems_l", 300, 1200, u"Rara", images::rareGemA, themeColor::packGold},
    {u"gems_xl", 700, 2800, u"Rara", images::rareGemB, themeColor::packPurple},
}};

const std::array<KeyPack, 2> keyPacks{{
    {u"keys_s", 3, 60, images::key, themeColor::keyBronze},
    {u"keys_m", 8, 150, images::key, themeColor::keyBronze},
}};

const ShopChest bigGemChest{1000, themeColor::packPurple, images::bigGemChest, u"Cofre de gemas grande",
                            u"Contiene 250 gemas de un solo golpe"};
const ShopChest levelChest{500, themeColor::chestTeal, images::levelChest, u"Cofre de nivel",
                           u"Elige cualquier nivel bloqueado y desbloquéalo directo"};

double pulseScale(double t, int index)
{
    // The sine term lies in −1..1, so (sin + 1) / 2 lies in 0..1 and the scale in 0.92..1.10. Each
    // index lags the one before it by 0.6 radians.
    return 0.92 + 0.18 * (std::sin(2 * std::numbers::pi * t - 0.6 * index) + 1) / 2;
}

QString keyCount(qint64 keys)
{
    // "s" is added only from 2 up: 1 gives "1 llave", 3 gives "3 llaves", and 0 gives "0 llave".
    return QStringLiteral("%1 llave%2").arg(keys).arg(keys >= 2 ? QStringLiteral("s") : QString());
}

} // namespace zemarill
