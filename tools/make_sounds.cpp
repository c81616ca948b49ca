// Renders Zemarill's music and sound effects from the scores and recipes in this file to 16-bit
// mono WAV files at 44100 Hz. Everything is deterministic: the same source gives the same bytes.
//
//   make_sounds <folder>            writes the eight WAV files into <folder>
//   make_sounds --measure <wav>...  prints each file's duration, peak and RMS level
//
// tools/make_sounds.sh renders and encodes them to the MP3 files under assets/audio/.

#include "services/note_synth.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <numbers>
#include <random>
#include <string_view>
#include <vector>

namespace {

constexpr double rate = zemarill::NoteSynth::sampleRate;
constexpr double twoPi = 2 * std::numbers::pi;

using Buffer = std::vector<double>;

double midiHz(double midi)
{
    return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0);
}

// Deterministic noise: mt19937's output is fixed by the standard, its distributions are not.
class Noise {
public:
    explicit Noise(unsigned seed) : m_engine(seed) {}
    double next() { return m_engine() / 2147483648.0 - 1.0; }

private:
    std::mt19937 m_engine;
};

void addAt(Buffer &out, double seconds, const Buffer &sound, double gain = 1.0)
{
    const auto start = static_cast<std::size_t>(std::lround(seconds * rate));
    if (out.size() < start + sound.size())
        out.resize(start + sound.size(), 0.0);
    for (std::size_t i = 0; i < sound.size(); ++i)
        out[start + i] += sound[i] * gain;
}

std::size_t samplesFor(double seconds)
{
    return static_cast<std::size_t>(std::lround(seconds * rate));
}

// Attack, then held until `hold`, then an exponential release; keeps clicks out of every voice.
double envelope(double t, double attack, double hold, double release)
{
    if (t < attack)
        return t / attack;
    if (t < hold)
        return 1.0;
    return std::exp(-(t - hold) / release);
}

// ---- Instruments: each renders one note, starting at its own sample 0.

// Two-operator FM electric piano: bright at the strike, mellow as it decays.
Buffer epiano(double hz, double length, double velocity)
{
    Buffer out(samplesFor(length + 1.2));
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = i / rate;
        const double index = 1.4 * std::exp(-t / 0.25) + 0.2;
        const double tone = std::sin(twoPi * hz * t + index * std::sin(twoPi * hz * t));
        const double decay = std::exp(-t / 1.6) * envelope(t, 0.004, length, 0.18);
        out[i] = tone * decay * velocity;
    }
    return out;
}

// Soft mallet: a sine with a quickly fading fourth partial.
Buffer mallet(double hz, double velocity)
{
    Buffer out(samplesFor(1.2));
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = i / rate;
        const double body = std::sin(twoPi * hz * t) * std::exp(-t / 0.35);
        const double knock = 0.3 * std::sin(twoPi * 4 * hz * t) * std::exp(-t / 0.05);
        out[i] = (body + knock) * std::min(1.0, t / 0.002) * velocity;
    }
    return out;
}

// Bell: inharmonic partials that die away at different speeds.
Buffer bell(double hz, double velocity, double decay = 1.0)
{
    constexpr double ratios[] = {1.0, 2.76, 5.40, 8.93};
    constexpr double gains[] = {1.0, 0.45, 0.22, 0.10};
    constexpr double times[] = {1.4, 0.6, 0.25, 0.12};
    Buffer out(samplesFor(2.5 * decay + 0.1));
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = i / rate;
        double v = 0;
        for (int p = 0; p < 4; ++p)
            if (ratios[p] * hz < 16000)
                v += gains[p] * std::sin(twoPi * ratios[p] * hz * t) * std::exp(-t / (times[p] * decay));
        out[i] = v * std::min(1.0, t / 0.001) * velocity * 0.6;
    }
    return out;
}

// Warm pad: three detuned band-limited saws, a slow swell and a long release.
Buffer pad(double hz, double length, double velocity)
{
    constexpr double detune[] = {-0.006, 0.0, 0.0065};
    const int harmonics = std::max(1, std::min(10, static_cast<int>(4500 / hz)));
    Buffer out(samplesFor(length + 2.5));
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = i / rate;
        double v = 0;
        for (const double d : detune) {
            const double f = hz * (1 + d);
            for (int k = 1; k <= harmonics; ++k)
                v += std::sin(twoPi * f * k * t + k) * std::exp(-k / 3.0) / k;
        }
        out[i] = v * envelope(t, 0.9, length, 0.7) * velocity * 0.25;
    }
    return out;
}

// Round bass: a sine with a touch of its octave.
Buffer bass(double hz, double length, double velocity)
{
    Buffer out(samplesFor(length + 0.4));
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = i / rate;
        const double tone = std::sin(twoPi * hz * t) + 0.25 * std::sin(twoPi * 2 * hz * t);
        out[i] = tone * envelope(t, 0.012, length, 0.07) * std::exp(-t / 1.5) * velocity;
    }
    return out;
}

// Karplus-Strong pluck, damped: a muted string that drives the tense track without edges.
Buffer pluck(double hz, double velocity, unsigned seed)
{
    Noise noise(seed);
    // The averaging filter delays half a sample: take it off the line so the pitch stays true.
    const auto period = std::max<std::size_t>(2, static_cast<std::size_t>(std::lround(rate / hz - 0.5)));
    std::vector<double> line(period);
    double smooth = 0;
    for (double &v : line) {
        smooth = 0.5 * smooth + 0.5 * noise.next();   // a darker excitation
        v = smooth;
    }
    Buffer out(samplesFor(0.6));
    std::size_t at = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const std::size_t next = (at + 1) % period;
        const double v = line[at];
        line[at] = 0.5 * (v + line[next]) * 0.985;
        at = next;
        out[i] = v * velocity * std::exp(-(i / rate) / 0.18);
    }
    return out;
}

Buffer kick(double velocity)
{
    Buffer out(samplesFor(0.35));
    double phase = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = i / rate;
        phase += twoPi * (45 + 75 * std::exp(-t / 0.04)) / rate;
        out[i] = std::sin(phase) * std::exp(-t / 0.12) * std::min(1.0, t / 0.002) * velocity;
    }
    return out;
}

// High, short noise: a shaker rather than a hi-hat, so the pulse stays soft.
Buffer shaker(double velocity, unsigned seed)
{
    Noise noise(seed);
    Buffer out(samplesFor(0.09));
    double previous = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = i / rate;
        const double n = noise.next();
        const double high = n - previous;   // first difference: a gentle high-pass
        previous = n;
        out[i] = high * envelope(t, 0.008, 0.01, 0.018) * velocity * 0.5;
    }
    return out;
}

// ---- A small mono reverb (four damped combs into two all-passes) for the sense of a room.

class Reverb {
public:
    Buffer process(const Buffer &in, double feedback = 0.82, double damping = 0.3)
    {
        constexpr std::size_t combLengths[] = {1557, 1617, 1491, 1422};
        constexpr std::size_t allpassLengths[] = {556, 441};
        std::vector<std::vector<double>> combs;
        std::vector<double> combStore(4, 0.0);
        for (const auto n : combLengths)
            combs.emplace_back(n, 0.0);
        std::vector<std::vector<double>> allpasses;
        for (const auto n : allpassLengths)
            allpasses.emplace_back(n, 0.0);
        std::vector<std::size_t> combAt(4, 0), allpassAt(2, 0);

        Buffer out(in.size());
        for (std::size_t i = 0; i < in.size(); ++i) {
            double sum = 0;
            for (std::size_t c = 0; c < 4; ++c) {
                double &cell = combs[c][combAt[c]];
                const double delayed = cell;
                combStore[c] = delayed * (1 - damping) + combStore[c] * damping;
                cell = in[i] * 0.25 + combStore[c] * feedback;
                combAt[c] = (combAt[c] + 1) % combs[c].size();
                sum += delayed;
            }
            for (std::size_t a = 0; a < 2; ++a) {
                double &cell = allpasses[a][allpassAt[a]];
                const double delayed = cell;
                cell = sum + delayed * 0.5;
                sum = delayed - sum * 0.5;
                allpassAt[a] = (allpassAt[a] + 1) % allpasses[a].size();
            }
            out[i] = sum;
        }
        return out;
    }
};

// ---- Scores.

// A tempo grid: beats to seconds.
struct Grid {
    double bpm;
    double at(double beat) const { return beat * 60.0 / bpm; }
};

// Parses "C5" / "Bb4" / "F#3" to a MIDI number.
int midiOf(std::string_view name)
{
    static constexpr int steps[] = {9, 11, 0, 2, 4, 5, 7};   // A B C D E F G
    if (name.empty() || name[0] < 'A' || name[0] > 'G') {
        std::fprintf(stderr, "make_sounds: not a note: %.*s\n", static_cast<int>(name.size()), name.data());
        std::exit(1);
    }
    int pitch = steps[name[0] - 'A'];
    std::size_t at = 1;
    if (at < name.size() && (name[at] == 'b' || name[at] == '#'))
        pitch += name[at++] == 'b' ? -1 : 1;
    int octave = 0;
    std::from_chars(name.data() + at, name.data() + name.size(), octave);
    return pitch + 12 * (octave + 1);
}

double numberOf(std::string_view text)
{
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

struct Note {
    double beat;
    double beats;
    int midi;
};

// A melody line: "C5:1.5 A4:.5 r:1 |" (name:beats, r is a rest, bars are for the reader).
std::vector<Note> line(std::string_view text, double startBeat = 0)
{
    std::vector<Note> notes;
    double beat = startBeat;
    while (!text.empty()) {
        const auto end = std::min(text.find_first_of(" |"), text.size());
        const std::string_view token = text.substr(0, end);
        text.remove_prefix(std::min(end + 1, text.size()));
        if (token.empty())
            continue;
        const auto colon = token.find(':');
        const std::string_view name = token.substr(0, colon);
        const double beats = numberOf(token.substr(colon + 1));
        if (name != "r")
            notes.push_back({beat, beats, midiOf(name)});
        beat += beats;
    }
    return notes;
}

struct Chord {
    int root;   // MIDI number of the root in the bass octave
    std::vector<int> intervals;
};

// Chord tones voiced into the octave from `low`.
std::vector<int> voiced(const Chord &chord, int low)
{
    std::vector<int> tones;
    for (const int interval : chord.intervals) {
        int pitch = chord.root + interval;
        while (pitch < low)
            pitch += 12;
        while (pitch >= low + 12)
            pitch -= 12;
        tones.push_back(pitch);
    }
    std::ranges::sort(tones);
    return tones;
}

struct Mix {
    Buffer dry;
    Buffer wet;   // sent to the reverb
    void add(double seconds, const Buffer &sound, double gain, double send)
    {
        addAt(dry, seconds, sound, gain);
        addAt(wet, seconds, sound, gain * send);
    }
};

Buffer mixdown(Mix &mix, double reverbLevel)
{
    Reverb reverb;
    mix.wet.resize(mix.dry.size(), 0.0);
    Buffer out = reverb.process(mix.wet);
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = mix.dry[i] + reverbLevel * out[i];
    return out;
}

// Renders a looping piece seamlessly: two passes back to back, keeping the second, which already
// holds the tails (and the reverb) that the end of a pass rings into the start of the next one.
Buffer renderLoop(double seconds, double reverbLevel, const std::function<void(Mix &, double)> &score)
{
    Mix mix;
    score(mix, 0.0);
    score(mix, seconds);
    const std::size_t length = samplesFor(seconds);
    mix.dry.resize(std::max(mix.dry.size(), 2 * length), 0.0);
    const Buffer full = mixdown(mix, reverbLevel);
    return Buffer(full.begin() + static_cast<std::ptrdiff_t>(length), full.begin() + static_cast<std::ptrdiff_t>(2 * length));
}

// Calm: F major, 80 beats a minute, sixteen bars. Pad, mallet arpeggios, round bass, a piano tune.
Buffer menuMusic()
{
    const Grid grid{80};
    const std::vector<Chord> chords{
        {41, {0, 4, 7, 11}}, {38, {0, 3, 7, 10}}, {46, {0, 4, 7, 11}}, {48, {0, 5, 7, 9}},
        {45, {0, 3, 7, 10}}, {38, {0, 3, 7, 10}}, {43, {0, 3, 7, 10}}, {48, {0, 4, 7, 10}},
    };
    const auto tune = line(
        "C5:1.5 A4:.5 C5:1 F5:1 | E5:2 D5:1 C5:1 | D5:1.5 C5:.5 A4:1 F4:1 | G4:3 r:1 |"
        "A4:1.5 C5:.5 E5:1 G5:1 | F5:2 E5:1 D5:1 | D5:1 F5:1 E5:1 D5:1 | E5:3 r:1 |"
        "F5:1.5 E5:.5 C5:1 A4:1 | A4:2 F4:1 A4:1 | D5:1.5 C5:.5 Bb4:1 D5:1 | C5:3 r:1 |"
        "A4:1 C5:1 E5:1 G5:.5 F5:.5 | F5:2 D5:1 F5:1 | G5:1.5 F5:.5 E5:1 D5:1 | C5:2 G4:1 r:1 |");
    const double bars = 16;
    return renderLoop(grid.at(bars * 4), 0.55, [&](Mix &mix, double offset) {
        for (int bar = 0; bar < bars; ++bar) {
            const Chord &chord = chords[bar % chords.size()];
            const double beat = bar * 4.0;
            for (const int tone : voiced(chord, 55))
                mix.add(offset + grid.at(beat), pad(midiHz(tone), grid.at(3.8), 0.22), 1.0, 0.5);
            mix.add(offset + grid.at(beat), bass(midiHz(chord.root), grid.at(1.4), 0.5), 1.0, 0.1);
            mix.add(offset + grid.at(beat + 1.5), bass(midiHz(chord.root + 7), grid.at(0.4), 0.35), 1.0, 0.1);
            mix.add(offset + grid.at(beat + 2), bass(midiHz(chord.root), grid.at(1.8), 0.45), 1.0, 0.1);
            const auto arp = voiced(chord, 67);
            constexpr int order[] = {0, 1, 2, 3, 2, 1, 2, 3};
            for (int step = 0; step < 8; ++step) {
                if (bar % 4 == 3 && step >= 6)
                    continue;   // breathe at the end of each phrase
                const double accent = step % 2 == 0 ? 0.16 : 0.11;
                mix.add(offset + grid.at(beat + step * 0.5), mallet(midiHz(arp[order[step] % arp.size()]), accent), 1.0, 0.4);
            }
        }
        for (const Note &n : tune)
            mix.add(offset + grid.at(n.beat), epiano(midiHz(n.midi), grid.at(n.beats) * 0.9, 0.3), 1.0, 0.45);
    });
}

// For thinking: A minor, 66 beats a minute, sixteen bars of slow pads, sparse bells, no rhythm.
Buffer focusMusic()
{
    const Grid grid{66};
    const std::vector<Chord> chords{
        {45, {0, 3, 7, 14}}, {41, {0, 4, 7, 11}}, {48, {0, 4, 7, 11}}, {43, {0, 4, 9, 14}},
    };
    // Bell figures per chord: beats 0..7 of its two bars, one note or none.
    const std::vector<std::vector<std::pair<double, int>>> bells{
        {{0, 76}, {2.5, 72}, {5, 79}},
        {{1, 77}, {3.5, 76}, {6, 72}},
        {{0.5, 79}, {3, 76}, {5.5, 74}},
        {{1, 74}, {4, 71}, {6.5, 74}},
    };
    const double bars = 16;
    return renderLoop(grid.at(bars * 4), 0.7, [&](Mix &mix, double offset) {
        for (int pairOfBars = 0; pairOfBars < bars / 2; ++pairOfBars) {
            const Chord &chord = chords[pairOfBars % chords.size()];
            const double beat = pairOfBars * 8.0;
            for (const int tone : voiced(chord, 53))
                mix.add(offset + grid.at(beat), pad(midiHz(tone), grid.at(7.6), 0.2), 1.0, 0.6);
            mix.add(offset + grid.at(beat), bass(midiHz(chord.root), grid.at(7.0), 0.35), 1.0, 0.1);
            const auto &figure = bells[pairOfBars % bells.size()];
            for (const auto &[at, midi] : figure) {
                // The second time round the figures rise an octave now and then, for some air.
                const int lift = (pairOfBars >= 4 && at > 4) ? 12 : 0;
                mix.add(offset + grid.at(beat + at), bell(midiHz(midi + lift), 0.11, 1.4), 1.0, 0.7);
            }
        }
    });
}

// Urgent but not harsh: D minor, 116 beats a minute, 24 bars; pulsing bass, plucked sixteenths,
// a soft kick and shaker, and a piano motif over the middle section.
Buffer tensionMusic()
{
    const Grid grid{116};
    const std::vector<Chord> chords{
        {38, {0, 3, 7}}, {46, {0, 4, 7}}, {43, {0, 3, 7}}, {45, {0, 4, 7, 10}},
    };
    const auto motif = line("A5:.5 r:.5 A5:.5 Bb5:.5 A5:1 F5:1 | D5:.5 r:.5 D5:.5 F5:.5 G5:1 r:1 |"
                            "G5:.5 r:.5 G5:.5 A5:.5 G5:1 D5:1 | C#5:.5 r:.5 E5:.5 G5:.5 A5:1 r:1 |",
                            8 * 4);
    const double bars = 24;
    return renderLoop(grid.at(bars * 4), 0.35, [&](Mix &mix, double offset) {
        unsigned seed = 7;
        for (int bar = 0; bar < bars; ++bar) {
            const Chord &chord = chords[bar % chords.size()];
            const double beat = bar * 4.0;
            for (const int tone : voiced(chord, 57))
                mix.add(offset + grid.at(beat), pad(midiHz(tone), grid.at(3.7), 0.1), 1.0, 0.4);
            constexpr int bassLine[] = {0, 0, 12, 0, 0, 7, 12, 0};
            for (int step = 0; step < 8; ++step)
                mix.add(offset + grid.at(beat + step * 0.5), bass(midiHz(chord.root + bassLine[step]), grid.at(0.35), 0.3), 1.0, 0.05);
            const auto arp = voiced(chord, 62);
            for (int step = 0; step < 16; ++step) {
                const double accent = step % 4 == 0 ? 0.5 : 0.3;
                const int tone = arp[(step * 2 + step / 4) % arp.size()];
                mix.add(offset + grid.at(beat + step * 0.25), pluck(midiHz(tone), accent, seed++), 0.5, 0.3);
            }
            for (int step = 0; step < 4; ++step) {
                if (step % 2 == 0)
                    mix.add(offset + grid.at(beat + step), kick(0.4), 1.0, 0.05);
                mix.add(offset + grid.at(beat + step + 0.5), shaker(0.3, seed++), 1.0, 0.2);
            }
        }
        for (const Note &n : motif) {
            for (const double repeat : {0.0, 16.0})   // bars 9-12 and 13-16
                mix.add(offset + grid.at(n.beat + repeat), epiano(midiHz(n.midi - 12), grid.at(n.beats) * 0.8, 0.22), 1.0, 0.35);
        }
    });
}

// Success: a bright C major flourish and a ringing chord, about four and a half seconds.
Buffer successMusic()
{
    Mix mix;
    const double step = 0.11;
    const int rise[] = {60, 64, 67, 72, 76};
    for (int i = 0; i < 5; ++i) {
        mix.add(i * step, mallet(midiHz(rise[i] + 12), 0.5), 1.0, 0.4);
        mix.add(i * step, epiano(midiHz(rise[i]), step, 0.25), 1.0, 0.4);
    }
    const double hit = 5 * step + 0.05;
    for (const int tone : {60, 64, 67, 72})
        mix.add(hit, epiano(midiHz(tone), 1.8, 0.28), 1.0, 0.5);
    for (const int tone : {64, 67, 72, 76})
        mix.add(hit, pad(midiHz(tone), 1.2, 0.25), 1.0, 0.5);
    mix.add(hit, bass(midiHz(36), 1.6, 0.6), 1.0, 0.1);
    const int sparkle[] = {84, 88, 91, 96, 100};
    for (int i = 0; i < 5; ++i)
        mix.add(hit + 0.06 * i, bell(midiHz(sparkle[i]), 0.16, 0.8), 1.0, 0.6);
    mix.dry.resize(samplesFor(4.5), 0.0);
    Buffer out = mixdown(mix, 0.5);
    out.resize(samplesFor(4.5));
    const std::size_t fade = samplesFor(0.4);
    for (std::size_t i = 0; i < fade; ++i)
        out[out.size() - 1 - i] *= static_cast<double>(i) / fade;
    return out;
}

// ---- Effects: short, dry, with a tiny room so they sit with the music.

Buffer finishEffect(Mix &mix, double seconds, double reverbLevel)
{
    mix.dry.resize(samplesFor(seconds), 0.0);
    Buffer out = mixdown(mix, reverbLevel);
    out.resize(samplesFor(seconds));
    const std::size_t fade = samplesFor(0.02);
    for (std::size_t i = 0; i < fade; ++i)
        out[out.size() - 1 - i] *= static_cast<double>(i) / fade;
    return out;
}

// Join: a snap, a tick of noise over a short wooden knock.
Buffer snapEffect()
{
    Mix mix;
    Noise noise(11);
    Buffer click(samplesFor(0.02));
    double previous = 0;
    for (std::size_t i = 0; i < click.size(); ++i) {
        const double n = noise.next();
        click[i] = (n - previous) * std::exp(-(i / rate) / 0.003);
        previous = n;
    }
    mix.add(0, click, 0.5, 0.1);
    Buffer knock(samplesFor(0.12));
    for (std::size_t i = 0; i < knock.size(); ++i) {
        const double t = i / rate;
        knock[i] = (std::sin(twoPi * 1650 * t) * std::exp(-t / 0.012) + 0.8 * std::sin(twoPi * 820 * t) * std::exp(-t / 0.03))
                   * std::min(1.0, t / 0.0005);
    }
    mix.add(0.002, knock, 0.6, 0.15);
    return finishEffect(mix, 0.16, 0.25);
}

// Detach: a pop, a sine that jumps up in pitch as it dies.
Buffer popEffect()
{
    Mix mix;
    Buffer pop(samplesFor(0.15));
    double phase = 0;
    for (std::size_t i = 0; i < pop.size(); ++i) {
        const double t = i / rate;
        phase += twoPi * (260 + 620 * (1 - std::exp(-t / 0.025))) / rate;
        pop[i] = std::sin(phase) * std::exp(-t / 0.035) * std::min(1.0, t / 0.002);
    }
    mix.add(0, pop, 0.8, 0.15);
    return finishEffect(mix, 0.2, 0.25);
}

// Delete: a soft crunch, a few grains of dark noise over a falling thump.
Buffer crunchEffect()
{
    Mix mix;
    Noise noise(23);
    const double grains[][2] = {{0.0, 1.0}, {0.03, 0.8}, {0.065, 0.7}, {0.1, 0.5}, {0.145, 0.35}, {0.19, 0.2}};
    for (const auto &[at, gain] : grains) {
        Buffer grain(samplesFor(0.06));
        double low = 0;
        for (std::size_t i = 0; i < grain.size(); ++i) {
            low += 0.18 * (noise.next() - low);   // one-pole low-pass: soft, not hissy
            grain[i] = low * std::exp(-(i / rate) / 0.014) * std::min(1.0, (i / rate) / 0.001);
        }
        mix.add(at, grain, 1.6 * gain, 0.2);
    }
    Buffer thump(samplesFor(0.2));
    double phase = 0;
    for (std::size_t i = 0; i < thump.size(); ++i) {
        const double t = i / rate;
        phase += twoPi * (70 + 90 * std::exp(-t / 0.03)) / rate;
        thump[i] = std::sin(phase) * std::exp(-t / 0.05) * std::min(1.0, t / 0.002);
    }
    mix.add(0, thump, 0.35, 0.05);
    return finishEffect(mix, 0.32, 0.3);
}

// Chest: a sparkle, quick rising bells over a breath of bright noise.
Buffer sparkleEffect()
{
    Mix mix;
    const int tones[] = {88, 91, 95, 100, 103};
    for (int i = 0; i < 5; ++i)
        mix.add(0.04 * i, bell(midiHz(tones[i]), 0.35, 0.12), 1.0, 0.5);
    Noise noise(31);
    Buffer shimmer(samplesFor(0.3));
    double previous = 0;
    for (std::size_t i = 0; i < shimmer.size(); ++i) {
        const double t = i / rate;
        const double n = noise.next();
        shimmer[i] = (n - previous) * envelope(t, 0.05, 0.08, 0.06) * 0.06;
        previous = n;
    }
    mix.add(0, shimmer, 1.0, 0.5);
    return finishEffect(mix, 0.4, 0.45);
}

// ---- Output.

// Scales to the given peak (in dBFS), with a gentle safety curve above it.
std::vector<std::int16_t> master(const Buffer &in, double peakDb)
{
    double peak = 0;
    for (const double v : in)
        peak = std::max(peak, std::abs(v));
    const double gain = peak > 0 ? std::pow(10.0, peakDb / 20.0) / peak : 0.0;
    std::vector<std::int16_t> out(in.size());
    for (std::size_t i = 0; i < in.size(); ++i)
        out[i] = static_cast<std::int16_t>(std::clamp(std::round(in[i] * gain * 32767), -32768.0, 32767.0));
    return out;
}

bool writeWav(const QString &path, const std::vector<std::int16_t> &samples)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(zemarill::NoteSynth::wavBytes(samples)) > 0;
}

// Reads a 16-bit mono or stereo PCM WAV (as lame --decode writes it) and prints its figures.
bool measure(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray bytes = file.readAll();
    const auto u16 = [&](qsizetype at) { return static_cast<unsigned>(static_cast<std::uint8_t>(bytes[at]) | static_cast<std::uint8_t>(bytes[at + 1]) << 8); };
    const auto u32 = [&](qsizetype at) { return u16(at) | u16(at + 2) << 16; };
    if (bytes.size() < 44 || !bytes.startsWith("RIFF"))
        return false;
    unsigned channels = 1, sampleRate = 44100;
    for (qsizetype at = 12; at + 8 <= bytes.size();) {
        const QByteArray id = bytes.mid(at, 4);
        const qsizetype size = u32(at + 4);
        if (id == "fmt ") {
            channels = u16(at + 10);
            sampleRate = u32(at + 12);
        } else if (id == "data") {
            const qsizetype count = std::min<qsizetype>(size, bytes.size() - at - 8) / 2;
            double peak = 0, sum = 0;
            for (qsizetype i = 0; i < count; ++i) {
                const double v = static_cast<std::int16_t>(u16(at + 8 + 2 * i)) / 32768.0;
                peak = std::max(peak, std::abs(v));
                sum += v * v;
            }
            const double seconds = static_cast<double>(count) / channels / sampleRate;
            std::printf("%-28s %7.3f s  peak %6.2f dBFS  rms %6.2f dBFS\n", qPrintable(QFileInfo(path).fileName()), seconds,
                        20 * std::log10(std::max(peak, 1e-9)), 10 * std::log10(std::max(sum / std::max<qsizetype>(count, 1), 1e-18)));
            return true;
        }
        at += 8 + size + (size & 1);
    }
    return false;
}

} // namespace

int main(int argc, char **argv)
{
    const QStringList args = [&] {
        QStringList list;
        for (int i = 1; i < argc; ++i)
            list << QString::fromLocal8Bit(argv[i]);
        return list;
    }();
    if (args.size() >= 2 && args[0] == QStringLiteral("--measure")) {
        bool ok = true;
        for (const QString &path : args.mid(1))
            ok = measure(path) && ok;
        return ok ? 0 : 1;
    }
    if (args.size() != 1) {
        std::fprintf(stderr, "usage: make_sounds <folder> | make_sounds --measure <wav>...\n");
        return 2;
    }
    const QDir folder(args[0]);
    if (!QDir().mkpath(folder.path()))
        return 1;

    struct Piece {
        const char *name;
        std::function<Buffer()> render;
        double peakDb;
    };
    const Piece pieces[] = {
        {"zemarill_menu", menuMusic, -1.5},
        {"zemarill_focus", focusMusic, -2.0},
        {"zemarill_tension", tensionMusic, -1.5},
        {"zemarill_reto", successMusic, -1.0},
        {"sfx_unir", snapEffect, -3.0},
        {"sfx_despegar", popEffect, -3.0},
        {"sfx_eliminar", crunchEffect, -3.0},
        {"sfx_abrir_cofre", sparkleEffect, -3.0},
    };
    for (const Piece &piece : pieces) {
        const QString path = folder.filePath(QString::fromLatin1(piece.name) + QStringLiteral(".wav"));
        if (!writeWav(path, master(piece.render(), piece.peakDb)) || !measure(path))
            return 1;
    }
    return 0;
}
