#pragma once

#include "services/audio_player.h"
#include "services/timer_source.h"

#include <QObject>
#include <QTimer>

#include <coroutine>
#include <memory>
#include <vector>

class QAudioOutput;
class QBuffer;
class QMediaPlayer;

namespace zemarill {

// A QMediaPlayer with its own QAudioOutput. Without an audio device nothing is started (Qt's
// FFmpeg backend crashes when it plays to no device): a looping track counts as playing, so the
// music logic runs as it would with sound, and a single sound ends at once.
class QtAudioPlayer final : public QObject, public AudioPlayer {
public:
    QtAudioPlayer();
    ~QtAudioPlayer() override;

    QCoro::Task<std::optional<std::chrono::milliseconds>> setAsset(const QString &asset) override;
    void setWav(const QByteArray &wav) override;
    bool play() override;
    void stop() override;
    void setVolume(double volume) override;
    void setLooping(bool looping) override;
    bool isPlaying() const override { return m_playing; }
    std::optional<std::chrono::milliseconds> duration() const override;
    void setStoppedHandler(std::function<void()> handler) override { m_stoppedHandler = std::move(handler); }

private:
    class LoadAwaiter;
    static bool hasAudioDevice();
    void setSource(const QUrl &url, std::unique_ptr<QBuffer> device = {});
    // Resumes the load that waits, from the event loop: never inside a player signal, and never
    // once this player is gone.
    void settleLoad();
    void ended();

    // Deleted later: a player may be destroyed from inside one of its QMediaPlayer's signals.
    struct LaterDeleter {
        void operator()(QObject *object) const;
    };
    // Declared in this order so that the player goes first, then what it uses.
    std::unique_ptr<QBuffer, LaterDeleter> m_buffer;
    std::unique_ptr<QAudioOutput, LaterDeleter> m_output;
    std::unique_ptr<QMediaPlayer, LaterDeleter> m_player;
    bool m_loaded = false;
    bool m_looping = false;
    bool m_playing = false;
    std::function<void()> m_stoppedHandler;
    std::coroutine_handle<> m_loadWaiter;
    // Settled loads whose resumption is posted and still to come.
    std::vector<std::coroutine_handle<>> m_settledLoads;
    int m_loadSerial = 0;
    QTimer m_loadTimer;
};

class QtAudioBackend final : public AudioBackend {
public:
    QtAudioBackend();
    std::unique_ptr<AudioPlayer> createPlayer() override;
    TimerSource &timers() override { return m_timers; }

private:
    QtTimerSource m_timers;
};

} // namespace zemarill
