/*
 * Checks the fixed table of player avatars and lookup by id with its fallback to the first avatar.
 * It also checks how PlayerAvatarCircle sizes its content with and without the selection ring, and
 * how AvatarPainter draws its disc and decides when to repaint. The drawing tests paint into a
 * transparent QImage and read single pixels back.
 */
#include "paint/avatar_painter.h"
#include "paint/theme.h"
#include "ui/screens/profile/player_avatar_circle.h"
#include "ui/screens/profile/player_avatars.h"

#include <QImage>
#include <QPainter>
#include <QSet>
#include <QTest>

using namespace zemarill;

class TestPlayerAvatars : public QObject {
    Q_OBJECT
private slots:
    void theTableHoldsTwentyFiveDistinctAvatarsInOrder()
    {
        QSet<QString> ids;
        // Ids must run avatar_1, avatar_2 and so on in table order, numbered from 1.
        for (std::size_t i = 0; i < playerAvatars.size(); ++i) {
            QCOMPARE(playerAvatars[i].id, QStringLiteral("avatar_%1").arg(i + 1));
            ids.insert(playerAvatars[i].id);
        }
        QCOMPARE(ids.size(), 25);
        // Some emojis are built from two code points, so they are compared as exact code point
        // sequences.
        QCOMPARE(playerAvatars[8].emoji, QString::fromUcs4(std::array<char32_t, 2>{0x1F9D1, 0x1F3FB}.data(), 2));
        QCOMPARE(playerAvatars[16].emoji, QString::fromUcs4(std::array<char32_t, 2>{0x1F3CE, 0xFE0F}.data(), 2));
    }

    void avatarById_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("found");
        QTest::addColumn<QString>("emoji");
        // Lookup is exact and case-sensitive. Unknown, empty, capitalised and "avatar_google" ids
        // all fall back to the first avatar.
        QTest::newRow("known") << QStringLiteral("avatar_23") << QStringLiteral("avatar_23") << QStringLiteral("💎");
        QTest::newRow("last") << QStringLiteral("avatar_25") << QStringLiteral("avatar_25") << QStringLiteral("⚽");
        QTest::newRow("unknown") << QStringLiteral("avatar_99") << QStringLiteral("avatar_1") << QStringLiteral("🐍");
        QTest::newRow("empty") << QString() << QStringLiteral("avatar_1") << QStringLiteral("🐍");
        QTest::newRow("capital") << QStringLiteral("Avatar_2") << QStringLiteral("avatar_1") << QStringLiteral("🐍");
        QTest::newRow("google") << QStringLiteral("avatar_google") << QStringLiteral("avatar_1") << QStringLiteral("🐍");
    }

    void avatarById()
    {
        QFETCH(QString, id);
        const PlayerAvatar &avatar = zemarill::avatarById(id);
        QTEST(avatar.id, "found");
        QTEST(avatar.emoji, "emoji");
    }

    void theRingInsetsTheContent_data()
    {
        QTest::addColumn<int>("size");
        QTest::addColumn<bool>("selected");
        QTest::addColumn<int>("content");
        QTest::addColumn<double>("emoji");
        // The ring takes 3 pixels on each side, so a selected 64-pixel circle keeps 58 for
        // content. The emoji stays at half the circle size either way: 32 for 64 and 48 for 96.
        QTest::newRow("chosen in the sheet") << 64 << true << 58 << 32.0;
        QTest::newRow("another in the sheet") << 64 << false << 64 << 32.0;
        QTest::newRow("profile") << 96 << false << 96 << 48.0;
    }

    void theRingInsetsTheContent()
    {
        QFETCH(int, size);
        QFETCH(bool, selected);
        const PlayerAvatarCircle circle(playerAvatars.front(), std::nullopt, size, selected);
        QTEST(circle.contentDiameter(), "content");
        QTEST(circle.emojiPixelSize(), "emoji");
        QCOMPARE(circle.size(), QSize(size, size));

        QImage drawn(size, size, QImage::Format_ARGB32_Premultiplied);
        drawn.fill(Qt::transparent);
        // render is non-const, and it draws the widget and its children into the image.
        const_cast<PlayerAvatarCircle &>(circle).render(&drawn, QPoint(), QRegion(), QWidget::DrawChildren);
        // One pixel below the top edge at the centre falls on the ring, so it has the ring colour
        // only when the circle is selected.
        const QColor edge = drawn.pixelColor(size / 2, 1);
        QCOMPARE(edge == PlayerAvatarCircle::ringColor, selected);
    }

    void theDiscKeepsADarkRimAtTheBottom()
    {
        const QColor color = QColor::fromRgba(0xFF306998);
        const QColor second = QColor::fromRgba(0xFF4B8BBE);
        QImage image(40, 40, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        AvatarPainter(color, second).paint(painter, QSizeF(40, 40));
        painter.end();
        // Near the bottom edge the disc shows the darkened first colour, while its centre does
        // not. The corner stays fully transparent because the disc is round.
        QCOMPARE(image.pixelColor(20, 38), darkenColor(color));
        QVERIFY(image.pixelColor(20, 20) != darkenColor(color));
        QCOMPARE(image.pixelColor(0, 0).alpha(), 0);
    }

    void theDiscIsRedrawnOnlyForNewColours()
    {
        const AvatarPainter snake(playerAvatars[0].color, playerAvatars[0].secondColor);
        // The turtle shares the snake's first colour: the same colours from another avatar are the same disc.
        QVERIFY(!AvatarPainter(playerAvatars[6].color, playerAvatars[0].secondColor).shouldRepaint(snake));
        // Changing either colour alone is enough to need a repaint.
        QVERIFY(AvatarPainter(playerAvatars[0].color, playerAvatars[1].secondColor).shouldRepaint(snake));
        QVERIFY(AvatarPainter(playerAvatars[1].color, playerAvatars[0].secondColor).shouldRepaint(snake));
    }
};

QTEST_MAIN(TestPlayerAvatars)
#include "test_player_avatars.moc"
