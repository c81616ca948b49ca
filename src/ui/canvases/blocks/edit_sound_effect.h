#pragma once

#include "editor/edit_sound.h"
#include "services/audio_manager.h"

namespace zemarill {

// The audio service's effect for an edit's sound, one effect for each.
Sfx soundEffect(EditSound sound);

} // namespace zemarill
