#pragma once

#include <QColor>
#include <QString>

#include <array>

namespace zemarill {

struct PlayerAvatar {
    QString id;
    QString emoji;
    QColor color;
    QColor secondColor;
};

// Every avatar a player can choose, in the order of the avatar sheet.
extern const std::array<PlayerAvatar, 25> playerAvatars;

// The avatar of exactly that id; the first one ("avatar_1") for any other text.
const PlayerAvatar &avatarById(const QString &id);

} // namespace zemarill
