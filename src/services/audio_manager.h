#pragma once

#include "services/audio_player.h"
#include "services/sfx_pool.h"
#include "services/value_holder.h"

#include <QString>
#include <qcoro/qcorotask.h>

#include <array>
#include <chrono>
#include <map>
#include <memory>
#include <optional>

namespace zemarill {

class SettingsStore;

enum class Sfx { unir, despegar, eliminar, abrirCofre };
enum class MusicTrack { menu, focus, reto, tension };

inline constexpr std::array allSfx{Sfx::unir, Sfx::despegar, Sfx::eliminar, Sfx::abrirCofre};

// Paths inside the asset folder "assets/".
QString sfxAsset(Sfx effect);
QString musicAsset(MusicTrack track);

// The process-wide audio service: looping music on two players with cross-fades, pooled sound
// effects, and synthesised notes that lower the music while they sound. Nothing here ever
// reports an audio failure; the timings stay the same without an audio device.
class AudioManager {
public:
    static constexpr auto musicMutedKey = "zemarill_music_muted";
    static constexpr auto sfxMutedKey = "zemarill_sfx_muted";
    static constexpr auto musicVolumeKey = "zemarill_music_volume";
    static constexpr auto sfxVolumeKey = "zemarill_sfx_volume";

    static constexpr int fadeSteps = 12;
    static constexpr std::chrono::milliseconds fadeStepTime{50};
    static constexpr double duckFactor = 0.15;
    static constexpr std::chrono::milliseconds restoreDelay{350};
    // Notes longer than this wait only this long; no program waits a day for one note.
    static constexpr std::chrono::hours longestNoteWait{24};

    // The store comes from settings() each time a setting is read or stored, from init on (the
    // process-wide one by default).
    explicit AudioManager(std::unique_ptr<AudioBackend> backend,
                          std::function<SettingsStore &()> settings = {});
    AudioManager(const AudioManager &) = delete;
    AudioManager &operator=(const AudioManager &) = delete;
    ~AudioManager();

    // The process-wide instance, created at first use in the installed services' context
    // (services/service_context.h) on its audio backend, Qt Multimedia's in the application.
    static AudioManager &instance();

    QCoro::Task<> init();
    // Completes after the cross-fade with the track's duration, or none after a failure.
    QCoro::Task<std::optional<std::chrono::milliseconds>> playMusic(MusicTrack track);
    // The success track once, then the focus track unless the music changed meanwhile.
    QCoro::Task<> playMusicOnce();
    QCoro::Task<> playSfx(Sfx effect);
    // Completes after the note's duration, whether or not anything sounded.
    QCoro::Task<> playNote(double hz, double seconds);

    const ValueHolder<bool> &musicMuted() const { return m_musicMuted; }
    const ValueHolder<bool> &sfxMuted() const { return m_sfxMuted; }
    const ValueHolder<double> &musicVolume() const { return m_musicVolume; }
    const ValueHolder<double> &sfxVolume() const { return m_sfxVolume; }

    // Each setter changes its holder at once and, once init has run, stores the value; the file
    // is written off the UI thread, since a slider calls the volume setters while it is dragged.
    void setMusicMuted(bool muted);
    void setSfxMuted(bool muted);
    void setMusicVolume(double volume);
    void setSfxVolume(double volume);
    // Completes once every setting stored so far is on disk; answers true when it got there.
    QCoro::Task<bool> settingsWritten();

    std::optional<MusicTrack> currentTrack() const { return m_currentTrack; }
    bool isDucked() const { return m_ducked; }
    const SfxPool *pool(Sfx effect) const;

private:
    AudioPlayer &activePlayer() { return m_activeIsA ? *m_musicA : *m_musicB; }
    AudioPlayer &otherPlayer() { return m_activeIsA ? *m_musicB : *m_musicA; }
    // The music's level now: off when muted, lowered while notes sound.
    double musicLevel() const;
    // Sets the music players to musicLevel(), shared between them as far as a cross-fade has come.
    void applyMusicLevel();
    void duck();
    void scheduleRestore();
    void persist(const char *key, bool value);
    void persist(const char *key, double value);

    std::unique_ptr<AudioBackend> m_backend;
    std::function<SettingsStore &()> m_settingsSource;
    // True when init has obtained the settings: the setters store nothing before.
    bool m_hasSettings = false;

    std::unique_ptr<AudioPlayer> m_musicA;
    std::unique_ptr<AudioPlayer> m_musicB;
    bool m_activeIsA = true;
    std::optional<MusicTrack> m_currentTrack;
    int m_generation = 0;
    // Set as the manager goes: a flow that ends its wait then starts no music.
    bool m_ending = false;
    // Steps done of the running cross-fade; none when no fade runs.
    std::optional<int> m_fadeStep;
    std::map<Sfx, std::unique_ptr<SfxPool>> m_pools;

    std::unique_ptr<AudioPlayer> m_notePlayer;
    int m_noteSerial = 0;
    bool m_ducked = false;

    ValueHolder<bool> m_musicMuted{false};
    ValueHolder<bool> m_sfxMuted{false};
    ValueHolder<double> m_musicVolume{0.6};
    ValueHolder<double> m_sfxVolume{0.8};
    bool m_initialised = false;
};

} // namespace zemarill
