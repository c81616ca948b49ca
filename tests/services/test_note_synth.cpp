/*
 * Checks NoteSynth's WAV output by reading the bytes back. The checks cover the 44-byte header of
 * mono 16-bit PCM at 44100 Hz, the sample values of a sine with a fade in and out, and how
 * lengths, frequencies and volumes outside the usual range are bounded. Small helpers decode
 * little-endian fields and the samples that follow the header from byte 44.
 */
#include "services/note_synth.h"

#include <QtTest>

#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <vector>

using namespace zemarill;

namespace {

std::uint32_t le32(const QByteArray &b, int at)
{
    std::uint32_t v = 0;
    // Walking from the highest byte down and shifting left puts byte at+3 in the top position,
    // which is little-endian order.
    for (int i = 3; i >= 0; --i)
        v = (v << 8) | static_cast<std::uint8_t>(b[at + i]);
    return v;
}

std::uint16_t le16(const QByteArray &b, int at)
{
    // Casting each byte to uint8 first keeps bytes above 0x7f from sign-extending into the high
    // bits.
    return static_cast<std::uint16_t>(static_cast<std::uint8_t>(b[at]) | (static_cast<std::uint8_t>(b[at + 1]) << 8));
}

int sampleCount(const QByteArray &wav)
{
    // Relies on the 44-byte header and 2 bytes per sample; 54 bytes give 5 samples.
    return (wav.size() - 44) / 2;
}

std::int16_t sample(const QByteArray &wav, int index)
{
    // The uint16 is reinterpreted as int16, so 0xffff reads as -1.
    return static_cast<std::int16_t>(le16(wav, 44 + 2 * index));
}

} // namespace

class TestNoteSynth : public QObject {
    Q_OBJECT
private slots:
    void headerIsCanonicalPcm()
    {
        // Zero, ±1 and both int16 extremes.
        const std::vector<std::int16_t> samples{0, 1, -1, 32767, -32768};
        const QByteArray wav = NoteSynth::wavBytes(samples);
        QCOMPARE(wav.size(), 44 + 10);
        QCOMPARE(wav.left(4), QByteArray("RIFF"));
        // The RIFF size counts everything after its own 8 bytes: 36 header bytes plus 10 data
        // bytes.
        QCOMPARE(le32(wav, 4), 36u + 10u);
        QCOMPARE(wav.mid(8, 8), QByteArray("WAVEfmt "));
        QCOMPARE(le32(wav, 16), 16u);
        QCOMPARE(le16(wav, 20), 1);       // PCM
        QCOMPARE(le16(wav, 22), 1);       // mono
        QCOMPARE(le32(wav, 24), 44100u);
        // Byte rate: 44100 samples × 2 bytes = 88200.
        QCOMPARE(le32(wav, 28), 88200u);
        // Block align of 2 bytes and 16 bits per sample.
        QCOMPARE(le16(wav, 32), 2);
        QCOMPARE(le16(wav, 34), 16);
        QCOMPARE(wav.mid(36, 4), QByteArray("data"));
        QCOMPARE(le32(wav, 40), 10u);
        // Little-endian two's complement samples.
        QCOMPARE(wav.mid(44), QByteArray::fromHex("00000100ffffff7f0080"));
    }

    void halfSecondA4()
    {
        const double volume = 0.8;
        const QByteArray wav = NoteSynth::sineWav(0.5, 440, volume);
        // 0.5 s × 44100 = 22050 samples; × 2 bytes + 44 = 44144.
        QCOMPARE(wav.size(), 44144);
        QCOMPARE(sampleCount(wav), 22050);
        // Sample 0 is sin 0. The last sample sits at the bottom of the fade-out, since index 22049
        // - k gets an envelope of k/353.
        QCOMPARE(sample(wav, 0), 0);
        QCOMPARE(sample(wav, 22049), 0);
        const auto expected = [&](int i, double envelope) {
            // sine × volume × envelope × 32767, rounded; the synth must match this sample for
            // sample.
            return static_cast<std::int16_t>(std::round(std::sin(2 * std::numbers::pi * 440 / 44100 * i) * volume * envelope * 32767));
        };
        // Fading in over 353 samples, full from index 353, fading out over the last 353.
        QCOMPARE(sample(wav, 100), expected(100, 100.0 / 353));
        QCOMPARE(sample(wav, 353), expected(353, 1.0));
        QCOMPARE(sample(wav, 11025), expected(11025, 1.0));
        QCOMPARE(sample(wav, 22049 - 100), expected(22049 - 100, 100.0 / 353));
        // The loudest sample sits at the volume's level.
        int peak = 0;
        for (int i = 0; i < 22050; ++i)
            peak = std::max(peak, std::abs(int(sample(wav, i))));
        // lround(0.8 × 32767) = 26214: nothing goes above it, and the full-volume stretch must
        // come within 200 of it.
        QVERIFY(peak <= std::lround(volume * 32767));
        QVERIFY(peak >= std::lround(volume * 32767) - 200);
    }

    void lengthsAndSilence_data()
    {
        constexpr double inf = std::numeric_limits<double>::infinity();
        constexpr double nan = std::numeric_limits<double>::quiet_NaN();
        QTest::addColumn<double>("seconds");
        QTest::addColumn<double>("hz");
        QTest::addColumn<double>("volume");
        QTest::addColumn<int>("samples");
        QTest::addColumn<bool>("silent");
        // Every length gives at least one sample and at most ten seconds, 441000 samples; zero
        // seconds still yields one silent sample.
        QTest::newRow("zero seconds: one sample of 0") << 0.0 << 440.0 << 1.0 << 1 << true;
        QTest::newRow("two samples: fade 1") << 2.0 / 44100 << 440.0 << 1.0 << 2 << true;
        QTest::newRow("twenty seconds limited to ten") << 20.0 << 440.0 << 1.0 << 441000 << false;
        QTest::newRow("infinite seconds limited to ten") << inf << 440.0 << 1.0 << 441000 << false;
        // NaN seconds fall to the one-sample minimum.
        QTest::newRow("NaN seconds: one sample") << nan << 440.0 << 1.0 << 1 << true;
        QTest::newRow("negative seconds: one sample") << -3.0 << 440.0 << 1.0 << 1 << true;
        // A frequency of zero, negative, NaN or infinite keeps the requested length but stays
        // silent.
        QTest::newRow("rest") << 0.25 << 0.0 << 1.0 << 11025 << true;
        QTest::newRow("negative frequency") << 0.25 << -440.0 << 1.0 << 11025 << true;
        QTest::newRow("NaN frequency") << 0.25 << nan << 1.0 << 11025 << true;
        QTest::newRow("infinite frequency") << 0.25 << inf << 1.0 << 11025 << true;
        QTest::newRow("NaN volume") << 0.25 << 440.0 << nan << 11025 << true;
        // A volume of 5 is limited, so no sample passes 32767, which the peak bound below checks.
        QTest::newRow("volume above 1 limited") << 0.25 << 440.0 << 5.0 << 11025 << false;
    }

    void lengthsAndSilence()
    {
        QFETCH(double, seconds);
        QFETCH(double, hz);
        QFETCH(double, volume);
        QFETCH(int, samples);
        QFETCH(bool, silent);
        const QByteArray wav = NoteSynth::sineWav(seconds, hz, volume);
        QCOMPARE(sampleCount(wav), samples);
        // The data chunk size must agree with the sample count at two bytes each.
        QCOMPARE(le32(wav, 40), static_cast<std::uint32_t>(2 * samples));
        int peak = 0;
        for (int i = 0; i < samples; ++i)
            peak = std::max(peak, std::abs(int(sample(wav, i))));
        QCOMPARE(peak == 0, silent);
        QVERIFY(peak <= 32767);
    }
};

QTEST_GUILESS_MAIN(TestNoteSynth)
#include "test_note_synth.moc"
