/*
 * Builds mono 16-bit PCM WAV files in memory: sineWav renders a tone into signed samples, and
 * wavBytes wraps them in the standard 44-byte RIFF header.
 */
#include "services/note_synth.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace zemarill::NoteSynth {

namespace {

void appendLe(QByteArray &out, std::uint32_t value, int bytes)
{
    // Writes little-endian, lowest byte first, so 44100 with 4 bytes appends 44 AC 00 00.
    for (int i = 0; i < bytes; ++i)
        out.append(static_cast<char>((value >> (8 * i)) & 0xFF));
}

// Limits a value to lo..hi; NaN becomes lo, so nothing non-finite reaches an integer conversion.
double bounded(double value, double lo, double hi)
{
    return std::isnan(value) ? lo : std::clamp(value, lo, hi);
}

} // namespace

QByteArray wavBytes(std::span<const std::int16_t> samples)
{
    // Each sample takes two bytes, so one second of 44100 samples gives 88200 data bytes and a
    // RIFF size of 88236.
    const auto dataSize = static_cast<std::uint32_t>(samples.size() * 2);
    QByteArray out;
    out.reserve(static_cast<qsizetype>(44 + dataSize));
    out.append("RIFF", 4);
    appendLe(out, 36 + dataSize, 4);
    out.append("WAVE", 4);
    out.append("fmt ", 4);
    appendLe(out, 16, 4);
    appendLe(out, 1, 2);                  // PCM
    appendLe(out, 1, 2);                  // mono
    appendLe(out, sampleRate, 4);
    appendLe(out, sampleRate * 2, 4);     // bytes per second
    appendLe(out, 2, 2);                  // block align
    appendLe(out, 16, 2);                 // bits per sample
    out.append("data", 4);
    appendLe(out, dataSize, 4);
    for (const std::int16_t sample : samples)
        appendLe(out, static_cast<std::uint16_t>(sample), 2);
    return out;
}

QByteArray sineWav(double seconds, double hz, double volume)
{
    const double s = bounded(seconds, 0.0, maxSeconds);
    // There is at least one sample even for zero seconds, and 0.5 s gives 22050 samples.
    const auto n = std::max<long>(1, std::lround(s * sampleRate));
    std::vector<std::int16_t> samples(static_cast<std::size_t>(n), 0);

    if (hz > 0 && std::isfinite(hz)) {
        const double vol = bounded(volume, 0.0, 1.0);
        // 353 samples is about 8 ms at 44100 Hz; a tone shorter than 706 samples fades over half
        // its length, and a single sample gets no fade at all.
        const long fade = std::min<long>(353, n / 2);   // 8 ms
        const double step = 2 * std::numbers::pi * hz / sampleRate;
        for (long i = 0; i < n; ++i) {
            double envelope = 1.0;
            if (fade >= 1) {
                if (i < fade)
                    envelope = static_cast<double>(i) / fade;
                if (n - i - 1 < fade)
                    envelope = std::min(envelope, static_cast<double>(n - i - 1) / fade);
            }
            // Scaling to 32767 and then clamping keeps the rounded value inside the int16 range.
            const double value = std::round(std::sin(step * i) * vol * envelope * 32767);
            samples[static_cast<std::size_t>(i)] = static_cast<std::int16_t>(std::clamp(value, -32768.0, 32767.0));
        }
    }
    return wavBytes(samples);
}

} // namespace zemarill::NoteSynth
