#pragma once

#include "services/audio_player.h"

#include <QString>
#include <qcoro/qcorotask.h>

#include <memory>
#include <vector>

namespace zemarill {

// Players with one effect loaded: a play takes a waiting player (or makes one), and a player whose
// sound has ended waits again while fewer than the kept number wait.
class SfxPool {
public:
    SfxPool(AudioBackend &backend, QString asset, int initial = 2, int kept = 3);
    SfxPool(const SfxPool &) = delete;
    SfxPool &operator=(const SfxPool &) = delete;

    // Creates the initial players and waits until their asset is loaded.
    QCoro::Task<> fill();
    void play(double volume);

    int waitingCount() const { return static_cast<int>(m_waiting.size()); }
    int playingCount() const { return static_cast<int>(m_playing.size()); }

private:
    void finished(AudioPlayer *player);

    AudioBackend &m_backend;
    QString m_asset;
    int m_initial;
    int m_kept;
    std::vector<std::unique_ptr<AudioPlayer>> m_waiting;
    std::vector<std::unique_ptr<AudioPlayer>> m_playing;
};

} // namespace zemarill
