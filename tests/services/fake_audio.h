#pragma once

// Test doubles for the audio service: players that record what they are asked, and a clock that
// only moves when the test says so.

#include "services/audio_player.h"
#include "support/virtual_clock.h"

#include <QByteArray>
#include <QString>

#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace zemarill::testing {

using namespace std::chrono_literals;

struct PlayerEvent {
    int player;        // creation order: 0, 1 = music A, B; 2 = the note player; then the pools'
    QString what;      // "asset", "wav", "play", "stop", "volume", "loop"
    double value = 0;  // volume or loop flag
    std::chrono::microseconds at{0};
};

class FakeBackend;

class FakePlayer final : public AudioPlayer {
public:
    FakePlayer(FakeBackend &backend, int id) : m_backend(backend), m_id(id) {}
    ~FakePlayer() override;

    QCoro::Task<std::optional<std::chrono::milliseconds>> setAsset(const QString &asset) override;
    void setWav(const QByteArray &wav) override
    {
        wavBytes = wav;
        loaded = true;
        log(QStringLiteral("wav"));
    }
    bool play() override;
    void stop() override
    {
        log(QStringLiteral("stop"));
        if (std::exchange(playing, false))
            notifyStopped();
    }
    void setVolume(double v) override
    {
        volume = v;
        log(QStringLiteral("volume"), v);
    }
    void setLooping(bool l) override
    {
        looping = l;
        log(QStringLiteral("loop"), l ? 1 : 0);
    }
    bool isPlaying() const override { return playing; }
    std::optional<std::chrono::milliseconds> duration() const override { return m_duration; }
    void setStoppedHandler(std::function<void()> handler) override { m_handler = std::move(handler); }

    // The sound ends by itself.
    void finish()
    {
        if (std::exchange(playing, false))
            notifyStopped();
    }

    int id() const { return m_id; }
    QString asset;
    QByteArray wavBytes;
    double volume = 1.0;
    bool looping = false;
    bool playing = false;
    bool loaded = false;

private:
    void log(const QString &what, double value = 0);
    void notifyStopped()
    {
        if (const auto handler = m_handler)
            handler();
    }

    FakeBackend &m_backend;
    int m_id;
    std::optional<std::chrono::milliseconds> m_duration;
    std::function<void()> m_handler;
};

class FakeBackend final : public AudioBackend {
public:
    std::unique_ptr<AudioPlayer> createPlayer() override
    {
        auto player = std::make_unique<FakePlayer>(*this, created++);
        alive.push_back(player.get());
        return player;
    }
    TimerSource &timers() override { return clock; }

    FakePlayer *player(int id) const
    {
        for (FakePlayer *p : alive)
            if (p->id() == id)
                return p;
        return nullptr;
    }
    // Events of one player and kind, in order.
    std::vector<PlayerEvent> eventsOf(int player, const QString &what) const
    {
        std::vector<PlayerEvent> out;
        for (const auto &e : events)
            if (e.player == player && e.what == what)
                out.push_back(e);
        return out;
    }

    VirtualClock clock;
    std::vector<PlayerEvent> events;
    std::vector<FakePlayer *> alive;
    int created = 0;
    // Asset durations; an asset missing here fails to load, one mapped to none has no duration.
    std::map<QString, std::optional<std::chrono::milliseconds>> assets;
    // When false, play() fails as it does without an audio device.
    bool canPlay = true;
};

inline FakePlayer::~FakePlayer()
{
    std::erase(m_backend.alive, this);
}

inline QCoro::Task<std::optional<std::chrono::milliseconds>> FakePlayer::setAsset(const QString &a)
{
    asset = a;
    playing = false;
    log(QStringLiteral("asset"));
    const auto it = m_backend.assets.find(a);
    loaded = it != m_backend.assets.end();
    m_duration = loaded ? it->second : std::nullopt;
    co_return m_duration;
}

inline bool FakePlayer::play()
{
    log(QStringLiteral("play"));
    if (!loaded || !m_backend.canPlay)
        return false;
    playing = true;
    return true;
}

inline void FakePlayer::log(const QString &what, double value)
{
    m_backend.events.push_back({m_id, what, value, m_backend.clock.now()});
}

} // namespace zemarill::testing
