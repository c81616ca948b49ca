#include "services/qt_audio_backend.h"

#include "engine/base/data_folder.h"

#include <QAudioDevice>
#include <QAudioOutput>
#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMediaDevices>
#include <QMediaPlayer>
#include <QUrl>

namespace zemarill {

using namespace std::chrono;

namespace {

// How long a load may take before the track counts as having no duration.
constexpr milliseconds loadTimeout{3000};

bool isSettled(QMediaPlayer::MediaStatus status)
{
    return status != QMediaPlayer::NoMedia && status != QMediaPlayer::LoadingMedia;
}

} // namespace

class QtAudioPlayer::LoadAwaiter {
public:
    explicit LoadAwaiter(QtAudioPlayer &player) : m_player(player) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> handle)
    {
        m_player.m_loadWaiter = handle;
        m_player.m_loadTimer.start(loadTimeout);
    }
    void await_resume() const noexcept {}

private:
    QtAudioPlayer &m_player;
};

void QtAudioPlayer::LaterDeleter::operator()(QObject *object) const
{
    object->disconnect();
    object->deleteLater();
}

QtAudioPlayer::QtAudioPlayer() : m_output(new QAudioOutput), m_player(new QMediaPlayer)
{
    m_player->setAudioOutput(m_output.get());
    m_loadTimer.setSingleShot(true);
    connect(&m_loadTimer, &QTimer::timeout, this, [this] { settleLoad(); });
    connect(m_player.get(), &QMediaPlayer::mediaStatusChanged, this, [this](QMediaPlayer::MediaStatus status) {
        if (isSettled(status))
            settleLoad();
        if (status != QMediaPlayer::EndOfMedia)
            return;
        if (m_looping && m_playing) {
            // Not every backend of Qt 6.4 honours setLoops: start the track again by hand.
            m_player->setPosition(0);
            m_player->play();
        } else {
            ended();
        }
    });
    connect(m_player.get(), &QMediaPlayer::errorOccurred, this, [this] {
        m_loaded = false;
        settleLoad();
        ended();
    });
}

QtAudioPlayer::~QtAudioPlayer()
{
    // Loads still waiting end now with no duration: their posted resumption goes with the player.
    ++m_loadSerial;
    settleLoad();
    for (const std::coroutine_handle<> waiter : std::exchange(m_settledLoads, {}))
        waiter.resume();
    m_player->stop();
    m_player->setSource(QUrl());   // lets go of an in-memory source before its buffer goes
}

bool QtAudioPlayer::hasAudioDevice()
{
    return !QMediaDevices::defaultAudioOutput().isNull();
}

void QtAudioPlayer::settleLoad()
{
    m_loadTimer.stop();
    if (const auto waiter = std::exchange(m_loadWaiter, {})) {
        m_settledLoads.push_back(waiter);
        QMetaObject::invokeMethod(
            this,
            [this, waiter] {
                if (std::erase(m_settledLoads, waiter) > 0)
                    waiter.resume();
            },
            Qt::QueuedConnection);
    }
}

void QtAudioPlayer::setSource(const QUrl &url, std::unique_ptr<QBuffer> device)
{
    settleLoad();   // an older load that still waits ends with no duration
    ++m_loadSerial;
    m_player->stop();
    m_playing = false;
    m_loaded = false;
    if (device) {
        m_player->setSourceDevice(device.get(), url);
        m_buffer.reset(device.release());   // the old buffer goes only after the player let go of it
    } else {
        m_player->setSource(url);
        m_buffer.reset();
    }
}

QCoro::Task<std::optional<milliseconds>> QtAudioPlayer::setAsset(const QString &asset)
{
    const QString path = dataPath(QStringLiteral("assets/") + asset);
    if (!QFileInfo(path).isFile()) {
        setSource(QUrl());
        co_return std::nullopt;
    }
    setSource(QUrl::fromLocalFile(path));
    const int serial = m_loadSerial;
    m_loaded = true;
    if (!isSettled(m_player->mediaStatus())) {
        co_await LoadAwaiter(*this);
        if (serial != m_loadSerial)
            co_return std::nullopt;
    }
    if (m_player->mediaStatus() == QMediaPlayer::InvalidMedia)
        m_loaded = false;
    co_return duration();
}

void QtAudioPlayer::setWav(const QByteArray &wav)
{
    auto buffer = std::make_unique<QBuffer>();
    buffer->setData(wav);   // its own copy: the previous buffer may still be read while it goes
    buffer->open(QIODevice::ReadOnly);
    setSource(QUrl(QStringLiteral("note.wav")), std::move(buffer));
    m_loaded = true;
}

bool QtAudioPlayer::play()
{
    if (!m_loaded || m_player->error() != QMediaPlayer::NoError)
        return false;
    if (!hasAudioDevice()) {
        m_playing = m_looping;
        return m_looping;
    }
    m_output->setDevice(QMediaDevices::defaultAudioOutput());
    m_playing = true;
    m_player->play();
    return true;
}

void QtAudioPlayer::stop()
{
    const bool wasPlaying = m_playing;
    m_player->stop();
    if (wasPlaying)
        ended();
}

void QtAudioPlayer::ended()
{
    if (!m_playing)
        return;
    m_playing = false;
    // The handler may destroy this player: call a copy and touch nothing afterwards.
    if (const auto handler = m_stoppedHandler)
        handler();
}

void QtAudioPlayer::setVolume(double volume)
{
    m_output->setVolume(static_cast<float>(volume));
}

void QtAudioPlayer::setLooping(bool looping)
{
    m_looping = looping;
    m_player->setLoops(looping ? QMediaPlayer::Infinite : QMediaPlayer::Once);
}

std::optional<milliseconds> QtAudioPlayer::duration() const
{
    const qint64 ms = m_player->duration();
    if (!m_loaded || ms <= 0)
        return std::nullopt;
    return milliseconds(ms);
}

QtAudioBackend::QtAudioBackend()
{
    // Qt 6.4 picks GStreamer first on Linux, which often lacks an MP3 decoder; the FFmpeg backend
    // decodes everything we ship. Chosen only when its plugin is there, before any player exists.
    if (qEnvironmentVariableIsSet("QT_MEDIA_BACKEND"))
        return;
    for (const QString &folder : QCoreApplication::libraryPaths()) {
        const QStringList plugins = QDir(folder + QStringLiteral("/multimedia")).entryList({QStringLiteral("*ffmpegmediaplugin*")});
        if (!plugins.isEmpty()) {
            qputenv("QT_MEDIA_BACKEND", "ffmpeg");
            return;
        }
    }
}

std::unique_ptr<AudioPlayer> QtAudioBackend::createPlayer()
{
    return std::make_unique<QtAudioPlayer>();
}

} // namespace zemarill
