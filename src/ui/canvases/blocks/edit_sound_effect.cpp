/*
 * Maps each editor edit sound to the audio service's effect, falling back to the join effect.
 */
#include "ui/canvases/blocks/edit_sound_effect.h"

namespace zemarill {

Sfx soundEffect(EditSound sound)
{
    switch (sound) {
    case EditSound::unir: return Sfx::unir;
    case EditSound::despegar: return Sfx::despegar;
    case EditSound::eliminar: return Sfx::eliminar;
    }
    return Sfx::unir;
}

} // namespace zemarill
