#pragma once

#include <QByteArray>

#include <cstdint>
#include <span>

namespace zemarill::NoteSynth {

inline constexpr int sampleRate = 44100;
// The longest tone that is ever built; longer notes are silent after it.
inline constexpr double maxSeconds = 10.0;

// A mono 16-bit PCM WAV file at 44100 Hz: the 44-byte header followed by the samples.
QByteArray wavBytes(std::span<const std::int16_t> samples);

// A sine tone with 8 ms linear fades at both ends, as a complete WAV file. A frequency that is not
// a positive finite number gives silence of the same length.
QByteArray sineWav(double seconds, double hz, double volume);

} // namespace zemarill::NoteSynth
