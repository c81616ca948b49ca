#include "ui/screens/profile/player_avatars.h"

#include <algorithm>

namespace zemarill {

const std::array<PlayerAvatar, 25> playerAvatars{{
    {QStringLiteral("avatar_1"), QStringLiteral("🐍"), QColor::fromRgba(0xFF6FA96F), QColor::fromRgba(0xFFFFD43B)},
    {QStringLiteral("avatar_2"), QStringLiteral("🤖"), QColor::fromRgba(0xFF306998), QColor::fromRgba(0xFF4B8BBE)},
    {QStringLiteral("avatar_3"), QStringLiteral("🦊"), QColor::fromRgba(0xFFFF8C42), QColor::fromRgba(0xFFFFD43B)},
    {QStringLiteral("avatar_4"), QStringLiteral("🐱"), QColor::fromRgba(0xFFFFD43B), QColor::fromRgba(0xFFE8B900)},
    {QStringLiteral("avatar_5"), QStringLiteral("🦉"), QColor::fromRgba(0xFF1E4A6E), QColor::fromRgba(0xFF306998)},
    {QStringLiteral("avatar_6"), QStringLiteral("⭐"), QColor::fromRgba(0xFFFF4B4B), QColor::fromRgba(0xFFFFD43B)},
    {QStringLiteral("avatar_7"), QStringLiteral("🐢"), QColor::fromRgba(0xFF6FA96F), QColor::fromRgba(0xFF4B8BBE)},
    {QStringLiteral("avatar_8"), QStringLiteral("👾"), QColor::fromRgba(0xFF6A3EA1), QColor::fromRgba(0xFF4B8BBE)},
    {QStringLiteral("avatar_9"), QStringLiteral("🧑🏻"), QColor::fromRgba(0xFF306998), QColor::fromRgba(0xFF4B8BBE)},
    {QStringLiteral("avatar_10"), QStringLiteral("🧑🏼"), QColor::fromRgba(0xFFFFD43B), QColor::fromRgba(0xFFE8B900)},
    {QStringLiteral("avatar_11"), QStringLiteral("🧑🏽"), QColor::fromRgba(0xFFFF8C42), QColor::fromRgba(0xFFFFD43B)},
    {QStringLiteral("avatar_12"), QStringLiteral("🧑🏾"), QColor::fromRgba(0xFF6FA96F), QColor::fromRgba(0xFF4B8BBE)},
    {QStringLiteral("avatar_13"), QStringLiteral("🧑🏿"), QColor::fromRgba(0xFF1E4A6E), QColor::fromRgba(0xFF306998)},
    {QStringLiteral("avatar_14"), QStringLiteral("✌🏻"), QColor::fromRgba(0xFFFF4B4B), QColor::fromRgba(0xFFFFD43B)},
    {QStringLiteral("avatar_15"), QStringLiteral("💪🏿"), QColor::fromRgba(0xFF6A3EA1), QColor::fromRgba(0xFF4B8BBE)},
    {QStringLiteral("avatar_16"), QStringLiteral("🚗"), QColor::fromRgba(0xFFFF4B4B), QColor::fromRgba(0xFFE8B900)},
    {QStringLiteral("avatar_17"), QStringLiteral("🏎️"), QColor::fromRgba(0xFF1E4A6E), QColor::fromRgba(0xFFFF4B4B)},
    {QStringLiteral("avatar_18"), QStringLiteral("🚀"), QColor::fromRgba(0xFF306998), QColor::fromRgba(0xFFFF4B4B)},
    {QStringLiteral("avatar_19"), QStringLiteral("🛸"), QColor::fromRgba(0xFF6FA96F), QColor::fromRgba(0xFF4B8BBE)},
    {QStringLiteral("avatar_20"), QStringLiteral("🎮"), QColor::fromRgba(0xFF6A3EA1), QColor::fromRgba(0xFF306998)},
    {QStringLiteral("avatar_21"), QStringLiteral("🎸"), QColor::fromRgba(0xFFFF8C42), QColor::fromRgba(0xFFE8B900)},
    {QStringLiteral("avatar_22"), QStringLiteral("🎨"), QColor::fromRgba(0xFFFFD43B), QColor::fromRgba(0xFFFF4B4B)},
    {QStringLiteral("avatar_23"), QStringLiteral("💎"), QColor::fromRgba(0xFF4B8BBE), QColor::fromRgba(0xFF6A3EA1)},
    {QStringLiteral("avatar_24"), QStringLiteral("🌈"), QColor::fromRgba(0xFFFF4B4B), QColor::fromRgba(0xFF6FA96F)},
    {QStringLiteral("avatar_25"), QStringLiteral("⚽"), QColor::fromRgba(0xFF6FA96F), QColor::fromRgba(0xFFFFD43B)},
}};

const PlayerAvatar &avatarById(const QString &id)
{
    const auto found = std::find_if(playerAvatars.begin(), playerAvatars.end(),
                                    [&id](const PlayerAvatar &avatar) { return avatar.id == id; });
    return found == playerAvatars.end() ? playerAvatars.front() : *found;
}

} // namespace zemarill
