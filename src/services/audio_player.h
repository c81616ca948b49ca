#pragma once

#include <QByteArray>
#include <QString>
#include <qcoro/qcorotask.h>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace zemarill {

class TimerSource;

// One platform audio player. No operation throws or reports an error to its caller: a sound that
// cannot be loaded or played stays silent.
class AudioPlayer {
public:
    virtual ~AudioPlayer() = default;

    // Loads an asset ("audio/music/zemarill_menu.mp3", inside the asset folder); completes with
    // its duration, or none when it cannot be loaded or does not report one in time.
    virtual QCoro::Task<std::optional<std::chrono::milliseconds>> setAsset(const QString &asset) = 0;
    // An in-memory source of type "audio/wav".
    virtual void setWav(const QByteArray &wav) = 0;
    // True when the sound started; false when it could not (nothing loaded, no audio device).
    virtual bool play() = 0;
    virtual void stop() = 0;
    virtual void setVolume(double volume) = 0;
    virtual void setLooping(bool looping) = 0;
    virtual bool isPlaying() const = 0;
    virtual std::optional<std::chrono::milliseconds> duration() const = 0;
    // Called each time a started sound ends by itself or is stopped. The handler may destroy the
    // player.
    virtual void setStoppedHandler(std::function<void()> handler) = 0;
};

// What the audio service gets from the platform: players and timers.
class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    virtual std::unique_ptr<AudioPlayer> createPlayer() = 0;
    virtual TimerSource &timers() = 0;
};

} // namespace zemarill
