/*
 * Defines the fixed table of avatars a player can choose, each with an id, an emoji and two theme
 * colours, and finds one by its id.
 */
#include "paint/theme_colors.h"
#include "ui/screens/profile/player_avatars.h"

#include <algorithm>

namespace zemarill {

// The ids run avatar_1 to avatar_25 in table order, each used once; the two colours are what
// PlayerAvatarCircle hands to its disc painter.
const std::array<PlayerAvatar, 25> playerAvatars{{
    {QStringLiteral("avatar_1"), QStringLiteral("🐍"), QColor::fromRgba(themeColor::brandGreen), QColor::fromRgba(themeColor::brandYellow)},
    {QStringLiteral("avatar_2"), QStringLiteral("🤖"), QColor::fromRgba(themeColor::brandBlue), QColor::fromRgba(themeColor::brandBlueLight)},
    {QStringLiteral("avatar_3"), QStringLiteral("🦊"), QColor::fromRgba(themeColor::brandOrange), QColor::fromRgba(themeColor::brandYellow)},
    {QStringLiteral("avatar_4"), QStringLiteral("🐱"), QColor::fromRgba(themeColor::brandYellow), QColor::fromRgba(themeColor::brandGold)},
    {QStringLiteral("avatar_5"), QStringLiteral("🦉"), QColor::fromRgba(themeColor::brandBlueDeep), QColor::fromRgba(themeColor::brandBlue)},
    {QStringLiteral("avatar_6"), QStringLiteral("⭐"), QColor::fromRgba(themeColor::dangerRed), QColor::fromRgba(themeColor::brandYellow)},
    {QStringLiteral("avatar_7"), QStringLiteral("🐢"), QColor::fromRgba(themeColor::brandGreen), QColor::fromRgba(themeColor::brandBlueLight)},
    {QStringLiteral("avatar_8"), QStringLiteral("👾"), QColor::fromRgba(themeColor::brandPurple), QColor::fromRgba(themeColor::brandBlueLight)},
    {QStringLiteral("avatar_9"), QStringLiteral("🧑🏻"), QColor::fromRgba(themeColor::brandBlue), QColor::fromRgba(themeColor::brandBlueLight)},
    {QStringLiteral("avatar_10"), QStringLiteral("🧑🏼"), QColor::fromRgba(themeColor::brandYellow), QColor::fromRgba(themeColor::brandGold)},
    {QStringLiteral("avatar_11"), QStringLiteral("🧑🏽"), QColor::fromRgba(themeColor::brandOrange), QColor::fromRgba(themeColor::brandYellow)},
    {QStringLiteral("avatar_12"), QStringLiteral("🧑🏾"), QColor::fromRgba(themeColor::brandGreen), QColor::fromRgba(themeColor::brandBlueLight)},
    {QStringLiteral("avatar_13"), QStringLiteral("🧑🏿"), QColor::fromRgba(themeColor::brandBlueDeep), QColor::fromRgba(themeColor::brandBlue)},
    {QStringLiteral("avatar_14"), QStringLiteral("✌🏻"), QColor::fromRgba(themeColor::dangerRed), QColor::fromRgba(themeColor::brandYellow)},
    {QStringLiteral("avatar_15"), QStringLiteral("💪🏿"), QColor::fromRgba(themeColor::brandPurple), QColor::fromRgba(themeColor::brandBlueLight)},
    {QStringLiteral("avatar_16"), QStringLiteral("🚗"), QColor::fromRgba(themeColor::dangerRed), QColor::fromRgba(themeColor::brandGold)},
    {QStringLiteral("avatar_17"), QStringLiteral("🏎️"), QColor::fromRgba(themeColor::brandBlueDeep), QColor::fromRgba(themeColor::dangerRed)},
    {QStringLiteral("avatar_18"), QStringLiteral("🚀"), QColor::fromRgba(themeColor::brandBlue), QColor::fromRgba(themeColor::dangerRed)},
    {QStringLiteral("avatar_19"), QStringLiteral("🛸"), QColor::fromRgba(themeColor::brandGreen), QColor::fromRgba(themeColor::brandBlueLight)},
    {QStringLiteral("avatar_20"), QStringLiteral("🎮"), QColor::fromRgba(themeColor::brandPurple), QColor::fromRgba(themeColor::brandBlue)},
    {QStringLiteral("avatar_21"), QStringLiteral("🎸"), QColor::fromRgba(themeColor::brandOrange), QColor::fromRgba(themeColor::brandGold)},
    {QStringLiteral("avatar_22"), QStringLiteral("🎨"), QColor::fromRgba(themeColor::brandYellow), QColor::fromRgba(themeColor::dangerRed)},
    {QStringLiteral("avatar_23"), QStringLiteral("💎"), QColor::fromRgba(themeColor::brandBlueLight), QColor::fromRgba(themeColor::brandPurple)},
    {QStringLiteral("avatar_24"), QStringLiteral("🌈"), QColor::fromRgba(themeColor::dangerRed), QColor::fromRgba(themeColor::brandGreen)},
    {QStringLiteral("avatar_25"), QStringLiteral("⚽"), QColor::fromRgba(themeColor::brandGreen), QColor::fromRgba(themeColor::brandYellow)},
}};

const PlayerAvatar &avatarById(const QString &id)
{
    // A linear search over the table, comparing ids exactly and case-sensitively.
    const auto found = std::find_if(playerAvatars.begin(), playerAvatars.end(),
                                    [&id](const PlayerAvatar &avatar) { return avatar.id == id; });
    // Unknown or empty ids fall back to the first avatar, so callers always get an entry.
    return found == playerAvatars.end() ? playerAvatars.front() : *found;
}

} // namespace zemarill
