/*
 * Checks the shipped MP3 assets. Each music track and every sound effect must exist under the
 * source tree's assets folder and declare a duration within its row's bounds through its Xing or
 * Info frame. All of them together must stay under three mebibytes.
 */
#include "services/audio_manager.h"

#include <QFile>
#include <QFileInfo>
#include <QtTest>

#include <cstdint>
#include <optional>

using namespace zemarill;

namespace {

QString assetPath(const QString &asset)
{
    return QStringLiteral(SOURCE_ROOT "/assets/") + asset;
}

// Seconds of audio an MP3 declares in its Xing/Info frame (what players read for its duration).
std::optional<double> declaredSeconds(const QByteArray &mp3)
{
    // The file must begin with a frame header: 0xFF, then a byte whose top three bits are set. A
    // file that starts with an ID3 tag is rejected here.
    if (mp3.size() < 64 || static_cast<std::uint8_t>(mp3[0]) != 0xFF || (static_cast<std::uint8_t>(mp3[1]) & 0xE0) != 0xE0)
        return std::nullopt;
    constexpr int rates[] = {44100, 48000, 32000};
    // Bits 2 and 3 of the third header byte pick the sample rate from the MPEG-1 table; index 3 is
    // reserved.
    const int rateIndex = (static_cast<std::uint8_t>(mp3[2]) >> 2) & 3;
    if (rateIndex == 3)
        return std::nullopt;
    qsizetype tag = mp3.indexOf("Info");
    if (tag < 0 || tag > 64)
        tag = mp3.indexOf("Xing");
    if (tag < 0 || tag > 64)
        return std::nullopt;
    const auto be32 = [&](qsizetype at) {
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i)
            v = (v << 8) | static_cast<std::uint8_t>(mp3[at + i]);
        return v;
    };
    // Bit 0 of the flags word says that a frame count follows the flags.
    if (!(be32(tag + 4) & 1))
        return std::nullopt;
    // Each MPEG-1 Layer III frame holds 1152 samples, so 1000 frames at 44100 Hz give 1000 times
    // 1152 divided by 44100, about 26.1 seconds.
    return be32(tag + 8) * 1152.0 / rates[rateIndex];
}

} // namespace

class TestAudioAssets : public QObject {
    Q_OBJECT
private slots:
    void everySoundIsThere_data()
    {
        QTest::addColumn<QString>("asset");
        QTest::addColumn<double>("shortest");
        QTest::addColumn<double>("longest");
        QTest::newRow("menu: a long calm loop") << musicAsset(MusicTrack::menu) << 40.0 << 90.0;
        QTest::newRow("focus") << musicAsset(MusicTrack::focus) << 40.0 << 90.0;
        QTest::newRow("tension") << musicAsset(MusicTrack::tension) << 30.0 << 90.0;
        QTest::newRow("success: short") << musicAsset(MusicTrack::reto) << 3.0 << 6.0;
        // Every effect gets the same range of 0.05 to 0.5 seconds, and its row is named after its
        // asset.
        for (const Sfx effect : allSfx)
            QTest::newRow(qPrintable(sfxAsset(effect))) << sfxAsset(effect) << 0.05 << 0.5;
    }

    void everySoundIsThere()
    {
        QFETCH(QString, asset);
        QFETCH(double, shortest);
        QFETCH(double, longest);
        QFile file(assetPath(asset));
        QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(asset));
        const auto seconds = declaredSeconds(file.readAll());
        QVERIFY2(seconds, "no frame count in the MP3's Info frame");
        QVERIFY2(*seconds >= shortest && *seconds <= longest, qPrintable(QString::number(*seconds)));
    }

    void allTogetherUnderThreeMegabytes()
    {
        qint64 total = 0;
        for (const Sfx effect : allSfx)
            total += QFileInfo(assetPath(sfxAsset(effect))).size();
        for (const MusicTrack track : {MusicTrack::menu, MusicTrack::focus, MusicTrack::reto, MusicTrack::tension})
            total += QFileInfo(assetPath(musicAsset(track))).size();
        QVERIFY2(total < 3 * 1024 * 1024, qPrintable(QString::number(total)));
    }
};

QTEST_GUILESS_MAIN(TestAudioAssets)
#include "test_audio_assets.moc"
