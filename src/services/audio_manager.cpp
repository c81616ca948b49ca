#include "services/audio_manager.h"

#include "services/note_synth.h"
#include "services/service_context.h"
#include "services/settings_store.h"
#include "services/timer_source.h"

#include <algorithm>
#include <cmath>

namespace zemarill {

using namespace std::chrono;

namespace {

// 0..1; a NaN leaves the volume as it was.
double limitedVolume(double volume, double current)
{
    return std::isnan(volume) ? current : std::clamp(volume, 0.0, 1.0);
}

// seconds × 1,000,000 rounded, for any double: NaN and negatives wait nothing, huge values are capped.
microseconds noteWait(double seconds)
{
    constexpr double longest = duration<double>(AudioManager::longestNoteWait).count();
    if (!(seconds > 0))
        return microseconds::zero();
    return microseconds(std::llround(std::min(seconds, longest) * 1e6));
}

} // namespace

QString sfxAsset(Sfx effect)
{
    switch (effect) {
    case Sfx::unir: return QStringLiteral("audio/sfx/sfx_unir.mp3");
    case Sfx::despegar: return QStringLiteral("audio/sfx/sfx_despegar.mp3");
    case Sfx::eliminar: return QStringLiteral("audio/sfx/sfx_eliminar.mp3");
    case Sfx::abrirCofre: return QStringLiteral("audio/sfx/sfx_abrir_cofre.mp3");
    }
    return {};
}

QString musicAsset(MusicTrack track)
{
    switch (track) {
    case MusicTrack::menu: return QStringLiteral("audio/music/zemarill_menu.mp3");
    case MusicTrack::focus: return QStringLiteral("audio/music/zemarill_focus.mp3");
    case MusicTrack::reto: return QStringLiteral("audio/music/zemarill_reto.mp3");
    case MusicTrack::tension: return QStringLiteral("audio/music/zemarill_tension.mp3");
    }
    return {};
}

AudioManager::AudioManager(std::unique_ptr<AudioBackend> backend, std::function<SettingsStore &()> settings)
    : m_backend(std::move(backend)),
      m_settingsSource(settings ? std::move(settings) : std::function<SettingsStore &()>(&SettingsStore::shared)),
      m_musicA(m_backend->createPlayer()),
      m_musicB(m_backend->createPlayer()),
      m_notePlayer(m_backend->createPlayer())
{
}

AudioManager::~AudioManager()
{
    // No flow outlives the manager: every wait on it ends now, its timers' and its players' loads,
    // each finding the manager ending, so that the flows' frames are freed and none reaches the
    // manager once it is gone. A note's restore then finds nothing to restore.
    m_ending = true;
    m_ducked = false;
    ++m_generation;
    m_backend->timers().runAllNow();
    m_pools.clear();
    m_notePlayer.reset();
    m_musicB.reset();
    m_musicA.reset();
    m_backend->timers().runAllNow();
}

AudioManager &AudioManager::instance()
{
    return ServiceContext::current().audio();
}

const SfxPool *AudioManager::pool(Sfx effect) const
{
    const auto it = m_pools.find(effect);
    return it == m_pools.end() ? nullptr : it->second.get();
}

QCoro::Task<> AudioManager::init()
{
    if (m_initialised)
        co_return;
    m_initialised = true;

    const SettingsStore &settings = m_settingsSource();
    m_hasSettings = true;
    m_musicMuted.set(settings.getBool(musicMutedKey).value_or(false));
    m_sfxMuted.set(settings.getBool(sfxMutedKey).value_or(false));
    m_musicVolume.set(limitedVolume(settings.getDouble(musicVolumeKey).value_or(0.6), 0.6));
    m_sfxVolume.set(limitedVolume(settings.getDouble(sfxVolumeKey).value_or(0.8), 0.8));

    m_musicA->setLooping(true);
    m_musicB->setLooping(true);
    // The desktop has no audio context to set: Qt's outputs mix with other applications' sound
    // and never keep the machine awake.

    std::vector<QCoro::Task<>> fills;
    for (const Sfx effect : allSfx) {
        auto &pool = m_pools[effect] = std::make_unique<SfxPool>(*m_backend, sfxAsset(effect));
        fills.push_back(pool->fill());
    }
    for (auto &fill : fills)
        co_await fill;
}

double AudioManager::musicLevel() const
{
    if (m_musicMuted.value())
        return 0.0;
    return m_musicVolume.value() * (m_ducked ? duckFactor : 1.0);
}

void AudioManager::applyMusicLevel()
{
    const double level = musicLevel();
    if (m_fadeStep) {
        const double in = static_cast<double>(*m_fadeStep) / fadeSteps;
        activePlayer().setVolume(level * in);
        otherPlayer().setVolume(level * (1.0 - in));
    } else {
        activePlayer().setVolume(level);
    }
}

QCoro::Task<std::optional<milliseconds>> AudioManager::playMusic(MusicTrack track)
{
    if (!m_initialised)
        co_await init();
    if (m_ending)
        co_return std::nullopt;
    if (m_currentTrack == track && activePlayer().isPlaying())
        co_return activePlayer().duration();

    m_currentTrack = track;
    m_activeIsA = !m_activeIsA;
    AudioPlayer &incoming = activePlayer();
    AudioPlayer &outgoing = otherPlayer();
    const int generation = ++m_generation;
    m_fadeStep = 0;

    const auto duration = co_await incoming.setAsset(musicAsset(track));
    if (generation == m_generation) {
        incoming.setVolume(0.0);
        incoming.play();   // a failure to start leaves the music silent; the old track still fades out
    }

    for (int step = 1; step <= fadeSteps; ++step) {
        if (generation != m_generation)
            co_return duration;
        // Read at every step, so muting, a new volume or a note during the fade holds.
        m_fadeStep = step;
        applyMusicLevel();
        co_await sleepFor(m_backend->timers(), fadeStepTime);
    }
    // A newer change that began during the last step owns both players now.
    if (generation == m_generation) {
        m_fadeStep.reset();
        outgoing.stop();
    }
    co_return duration;
}

QCoro::Task<> AudioManager::playMusicOnce()
{
    const auto duration = co_await playMusic(MusicTrack::reto);
    const int generation = m_generation;
    // With no known length the success track would loop for good: go on to focus at once.
    if (duration && *duration > milliseconds::zero())
        co_await sleepFor(m_backend->timers(), *duration);
    if (generation == m_generation)
        co_await playMusic(MusicTrack::focus);
}

QCoro::Task<> AudioManager::playSfx(Sfx effect)
{
    if (!m_initialised)
        co_await init();
    if (m_sfxMuted.value())
        co_return;
    if (const auto it = m_pools.find(effect); it != m_pools.end())
        it->second->play(m_sfxVolume.value());
}

QCoro::Task<> AudioManager::playNote(double hz, double seconds)
{
    if (!m_initialised)
        co_await init();
    const bool audible = !m_sfxMuted.value() && hz > 0 && std::isfinite(hz);
    if (audible) {
        duck();
        m_notePlayer->stop();
        m_notePlayer->setWav(NoteSynth::sineWav(seconds, hz, m_sfxVolume.value()));
        m_notePlayer->play();
    }
    co_await sleepFor(m_backend->timers(), noteWait(seconds));
    if (audible)
        scheduleRestore();
}

void AudioManager::duck()
{
    ++m_noteSerial;
    if (m_musicMuted.value())
        return;
    m_ducked = true;
    applyMusicLevel();
}

void AudioManager::scheduleRestore()
{
    const int serial = ++m_noteSerial;
    m_backend->timers().schedule(restoreDelay, [this, serial] {
        if (serial != m_noteSerial || !m_ducked)
            return;
        m_ducked = false;
        applyMusicLevel();
    });
}

void AudioManager::persist(const char *key, bool value)
{
    if (!m_hasSettings)
        return;
    SettingsStore &settings = m_settingsSource();
    settings.setBool(key, value, SettingsStore::Write::later);
    settings.writeAsync();
}

void AudioManager::persist(const char *key, double value)
{
    if (!m_hasSettings)
        return;
    SettingsStore &settings = m_settingsSource();
    settings.setDouble(key, value, SettingsStore::Write::later);
    settings.writeAsync();
}

QCoro::Task<bool> AudioManager::settingsWritten()
{
    if (!m_hasSettings)
        co_return true;
    co_return co_await m_settingsSource().writeAsync();
}

void AudioManager::setMusicMuted(bool muted)
{
    m_musicMuted.set(muted);
    persist(musicMutedKey, muted);
    applyMusicLevel();
}

void AudioManager::setSfxMuted(bool muted)
{
    m_sfxMuted.set(muted);
    persist(sfxMutedKey, muted);
}

void AudioManager::setMusicVolume(double volume)
{
    m_musicVolume.set(limitedVolume(volume, m_musicVolume.value()));
    persist(musicVolumeKey, m_musicVolume.value());
    if (!m_musicMuted.value())
        applyMusicLevel();
}

void AudioManager::setSfxVolume(double volume)
{
    m_sfxVolume.set(limitedVolume(volume, m_sfxVolume.value()));
    persist(sfxVolumeKey, m_sfxVolume.value());
}

} // namespace zemarill
