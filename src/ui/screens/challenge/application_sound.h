#pragma once

#include "ui/screens/challenge/challenge_screen_state.h"

namespace zemarill {

// The challenge screen's music, effects and notes through the process's audio service: a note
// lets the program go on once it has sounded for its duration.
ChallengeScreenState::Sound applicationSound();

} // namespace zemarill
