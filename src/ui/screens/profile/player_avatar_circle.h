#pragma once

#include "paint/avatar_painter.h"
#include "paint/theme_colors.h"
#include "ui/screens/profile/player_avatars.h"

#include <QAbstractButton>
#include <QImage>
#include <QPixmap>

#include <optional>

namespace zemarill {

// An avatar as a round button: a photo when one loads from its address, else the avatar's disc
// with its emoji; a gold ring around it when it is the one chosen.
class PlayerAvatarCircle : public QAbstractButton {
    Q_OBJECT
public:
    static constexpr int ringWidth = 3;
    static inline const QColor ringColor = QColor::fromRgba(themeColor::brandGold);

    PlayerAvatarCircle(PlayerAvatar avatar, std::optional<QString> photoUrl, int size, bool selected,
                       QWidget *parent = nullptr);

    const PlayerAvatar &avatar() const { return m_avatar; }
    // Shows another avatar or photo in the same button.
    void showAvatar(PlayerAvatar avatar, const std::optional<QString> &photoUrl);
    bool isSelected() const { return m_selected; }
    bool showsPhoto() const { return !m_photo.isNull(); }
    // The disc or photo inside the ring.
    int contentDiameter() const { return m_selected ? m_size - 2 * ringWidth : m_size; }
    // Half the outer diameter, ring included.
    double emojiPixelSize() const { return m_size * 0.5; }

    // The disc with its emoji, at the diameter, onto the painter's origin.
    void emojiAvatar(QPainter &painter, int diameter);

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    void loadPhoto(const QString &address);

    PlayerAvatar m_avatar;
    int m_size;
    bool m_selected;
    QImage m_photo;
    QString m_photoAddress; // the photo asked for last; an earlier answer is dropped
    // The disc as last painted, kept until its colours or its size change.
    std::optional<AvatarPainter> m_discPainter;
    QPixmap m_disc;
};

} // namespace zemarill
