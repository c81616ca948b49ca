#pragma once

#include <QRgb>
#include <QString>
#include <QStringView>

#include <array>
#include <tuple>

namespace zemarill {

// What the shop sells for experience; experience is its only currency.
struct GemPack {
    QStringView id;
    qint64 gems;
    qint64 price;
    QStringView label;
    QStringView image;
    QRgb color;
};

struct KeyPack {
    QStringView id;
    qint64 keys;
    qint64 price;
    QStringView image;
    QRgb color;
};

// A chest of the shop's special section: fixed on the screen, bought one at a time.
struct ShopChest {
    qint64 price;
    QRgb color;
    QStringView image;
    QStringView title;
    QStringView text;
};

extern const std::array<GemPack, 5> gemPacks;
extern const std::array<KeyPack, 2> keyPacks;
extern const ShopChest bigGemChest;
extern const ShopChest levelChest;
inline constexpr qint64 bigGemChestGems = 250;

// The offsets of the cards' pulse: the packs in order, then the two chests.
inline constexpr int firstKeyPulse = int(std::tuple_size_v<decltype(gemPacks)>);
inline constexpr int bigGemChestPulse = firstKeyPulse + int(std::tuple_size_v<decltype(keyPacks)>);
inline constexpr int levelChestPulse = bigGemChestPulse + 1;

// The scale of a card's picture at phase t of the shared pulse: a wave by index, 0.92 to 1.10.
double pulseScale(double t, int index);

// "3 llaves", "1 llave".
QString keyCount(qint64 keys);

} // namespace zemarill
