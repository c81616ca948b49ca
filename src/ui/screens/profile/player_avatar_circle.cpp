/*
 * Shows one avatar as a fixed-size round button: a downloaded photo when one loads, otherwise a
 * cached coloured disc with the avatar's emoji, ringed when selected. loadPhoto records the
 * address it asked for and starts the download; its reply is applied only if the widget still
 * exists and still wants that address, so showAvatar can swap avatars while an older request is in
 * flight.
 */
#include "ui/screens/profile/player_avatar_circle.h"

#include "paint/theme.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPainter>
#include <QPainterPath>
#include <QPointer>

namespace zemarill {
namespace {

QNetworkAccessManager &network()
{
    // One manager serves every circle, created on first use.
    static QNetworkAccessManager manager;
    return manager;
}

} // namespace

PlayerAvatarCircle::PlayerAvatarCircle(PlayerAvatar avatar, std::optional<QString> photoUrl, int size, bool selected,
                                       QWidget *parent)
    : QAbstractButton(parent), m_avatar(std::move(avatar)), m_size(size), m_selected(selected)
{
    setFixedSize(size, size);
    setCursor(Qt::PointingHandCursor);
    setAccessibleName(QStringLiteral("Avatar %1").arg(m_avatar.emoji));
    if (photoUrl && !photoUrl->isEmpty())
        loadPhoto(*photoUrl);
}

void PlayerAvatarCircle::showAvatar(PlayerAvatar avatar, const std::optional<QString> &photoUrl)
{
    const QString address = photoUrl.value_or(QString());
    // An absent photo compares as an empty address, so the same id with no photo changes nothing.
    if (avatar.id == m_avatar.id && address == m_photoAddress)
        return;
    m_avatar = std::move(avatar);
    setAccessibleName(QStringLiteral("Avatar %1").arg(m_avatar.emoji));
    // The old picture is dropped before any new request, so the previous avatar's photo never
    // shows with the new one.
    m_photo = {};
    m_photoAddress.clear();
    if (!address.isEmpty())
        loadPhoto(address);
    update();
}

void PlayerAvatarCircle::loadPhoto(const QString &address)
{
    // Recorded even when no request follows, so showAvatar can compare against it.
    m_photoAddress = address;
    const QUrl url(address, QUrl::StrictMode);
    // Only https addresses with a host are fetched.
    if (url.scheme() != u"https" || url.host().isEmpty())
        return;
    QNetworkReply *reply = network().get(QNetworkRequest(url));
    const QPointer<PlayerAvatarCircle> self(this);
    connect(reply, &QNetworkReply::finished, this, [self, reply, address] {
        // The reply is released on every path, used or not.
        reply->deleteLater();
        QImage image;
        // A reply for an address no longer wanted is dropped.
        if (self && self->m_photoAddress == address && reply->error() == QNetworkReply::NoError
            && image.loadFromData(reply->readAll())) {
            self->m_photo = std::move(image);
            self->update();
        }
    });
}

void PlayerAvatarCircle::emojiAvatar(QPainter &painter, int diameter)
{
    const AvatarPainter discPainter(m_avatar.color, m_avatar.secondColor);
    const double ratio = devicePixelRatioF();
    const QSize pixels = QSize(diameter, diameter) * ratio;
    // The disc is rendered again only when none is cached, its colours call for it, or its pixel
    // size changed.
    if (!m_discPainter || discPainter.shouldRepaint(*m_discPainter) || m_disc.size() != pixels) {
        m_disc = QPixmap(pixels);
        m_disc.fill(Qt::transparent);
        QPainter onDisc(&m_disc);
        // Painted in logical units onto a pixmap sized in device pixels.
        onDisc.scale(ratio, ratio);
        discPainter.paint(onDisc, QSizeF(diameter, diameter));
        m_disc.setDevicePixelRatio(ratio);
        m_discPainter = discPainter;
    }
    painter.drawPixmap(0, 0, m_disc);
    QFont font = painter.font();
    // Sized from the outer size, so the emoji does not shrink when the ring is shown.
    font.setPixelSize(int(emojiPixelSize()));
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QRectF(0, 0, diameter, diameter), Qt::AlignCenter, m_avatar.emoji);
}

void PlayerAvatarCircle::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const int inset = m_selected ? ringWidth : 0;
    const int diameter = contentDiameter();
    if (m_selected) {
        painter.setPen(QPen(ringColor, ringWidth));
        painter.setBrush(Qt::NoBrush);
        // The pen is centred on its stroke, so the ellipse is inset by half the ring: at size 64
        // the ring's centre line sits at 1.5 and the content is 58 wide at offset 3.
        painter.drawEllipse(QRectF(rect()).adjusted(ringWidth / 2.0, ringWidth / 2.0, -ringWidth / 2.0, -ringWidth / 2.0));
    }
    painter.translate(inset, inset);
    if (showsPhoto()) {
        QPainterPath circle;
        circle.addEllipse(QRectF(0, 0, diameter, diameter));
        painter.setClipPath(circle);
        painter.drawImage(QRectF(0, 0, diameter, diameter), m_photo);
        // A photo replaces the disc and emoji entirely.
        return;
    }
    emojiAvatar(painter, diameter);
}

} // namespace zemarill
