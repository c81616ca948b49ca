#pragma once

#include "ui/kit/page_stack.h"

namespace zemarill {

class AudioManager;
class SoundPanel;

// "Sonido": the music and the effects, each on or off and at its volume. It keeps nothing: every
// change goes to the audio manager, which stores it at once.
class AudioSettingsScreen : public Page {
    Q_OBJECT
public:
    AudioSettingsScreen();
    explicit AudioSettingsScreen(AudioManager &audio);

    SoundPanel &musicPanel() const { return *m_music; }
    SoundPanel &effectsPanel() const { return *m_effects; }

private:
    SoundPanel *m_music;
    SoundPanel *m_effects;
};

} // namespace zemarill
