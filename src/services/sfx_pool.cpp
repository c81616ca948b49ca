/*
 * Recycles audio players that have one effect loaded, so that most plays avoid creating a player.
 * m_waiting holds idle players and m_playing owns those sounding. Each player's stopped handler
 * brings it back through finished(), which either returns it to m_waiting or releases it.
 */
#include "services/sfx_pool.h"

#include <algorithm>

namespace zemarill {

SfxPool::SfxPool(AudioBackend &backend, QString asset, int initial, int kept)
    : m_backend(backend), m_asset(std::move(asset)), m_initial(initial), m_kept(kept)
{
}

// Every load is started before any is awaited, and each player is in m_waiting from the start.
QCoro::Task<> SfxPool::fill()
{
    std::vector<QCoro::Task<std::optional<std::chrono::milliseconds>>> loads;
    for (int i = 0; i < m_initial; ++i) {
        m_waiting.push_back(m_backend.createPlayer());
        loads.push_back(m_waiting.back()->setAsset(m_asset));
    }
    // The loads run side by side; wait for every one of them.
    for (auto &load : loads)
        co_await load;
}

void SfxPool::play(double volume)
{
    std::unique_ptr<AudioPlayer> player;
    if (m_waiting.empty()) {
        player = m_backend.createPlayer();
        auto load = player->setAsset(m_asset);   // runs on by itself; play() starts once loaded
    } else {
        player = std::move(m_waiting.back());
        m_waiting.pop_back();
    }
    AudioPlayer *raw = player.get();
    // The handler holds only the raw pointer. finished() looks it up by address, so a call for a
    // player that is no longer playing finds nothing and returns.
    raw->setStoppedHandler([this, raw] { finished(raw); });
    raw->setVolume(volume);
    m_playing.push_back(std::move(player));
    // A player that cannot start goes straight back through finished() instead of staying in
    // m_playing.
    if (!raw->play())
        finished(raw);
}

void SfxPool::finished(AudioPlayer *player)
{
    const auto it = std::ranges::find_if(m_playing, [player](const auto &p) { return p.get() == player; });
    if (it == m_playing.end())
        return;
    auto owned = std::move(*it);
    m_playing.erase(it);
    // The handler is cleared so that a kept or released player cannot call back. With kept 3 and
    // three waiting, a fourth player that finishes is released.
    owned->setStoppedHandler({});
    if (static_cast<int>(m_waiting.size()) < m_kept)
        m_waiting.push_back(std::move(owned));
    // Otherwise the player is released here.
}

} // namespace zemarill
