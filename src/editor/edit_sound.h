#pragma once

namespace zemarill {

// The sound an edit asks for: a block joined to the program or a hole, a placed block lifted for
// a drag, a block dropped on the trash. The screen plays it through the audio service.
enum class EditSound { unir, despegar, eliminar };

} // namespace zemarill
