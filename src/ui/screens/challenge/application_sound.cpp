/*
 * Fills the challenge screen's Sound callbacks with calls to the process's audio manager. playNote
 * starts a coroutine and at once returns a signal that completes after the note has played.
 */
#include "ui/screens/challenge/application_sound.h"

#include "engine/run/fiber_task.h"
#include "services/audio_manager.h"

namespace zemarill {
namespace {

// The parameters live in the coroutine's frame; the task runs on without being awaited.
QCoro::Task<> sound(double hz, double seconds, std::shared_ptr<CompletionSignal> done)
{
    co_await AudioManager::instance().playNote(hz, seconds);
    done->complete();
}

} // namespace

ChallengeScreenState::Sound applicationSound()
{
    ChallengeScreenState::Sound sound;
    sound.playMusic = [](MusicTrack track) { AudioManager::instance().playMusic(track); };
    sound.playSfx = [](Sfx effect) { AudioManager::instance().playSfx(effect); };
    sound.playSuccessMusic = [] { AudioManager::instance().playMusicOnce(); };
    sound.playNote = [](double hz, double seconds) {
        // The signal is shared, so the caller and the running coroutine both hold it. It completes
        // even if the caller drops its copy.
        auto done = std::make_shared<CompletionSignal>();
        zemarill::sound(hz, seconds, done);
        return done;
    };
    return sound;
}

} // namespace zemarill
