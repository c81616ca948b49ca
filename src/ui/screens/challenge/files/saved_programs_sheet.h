#pragma once

#include "ui/screens/challenge/files/program_files_ui.h"

#include <functional>
#include <memory>
#include <vector>

namespace zemarill {

class BottomSheet;

// "Tus programas guardados": the import entry, then one entry per program with its time of saving
// and its "Compartir" and "Borrar" buttons. It answers a SavedProgramsChoice; "Compartir" calls
// share and leaves it open.
std::unique_ptr<BottomSheet> savedProgramsSheet(std::vector<SavedProgram> programs,
                                                std::function<void(const SavedProgram &)> share);

} // namespace zemarill
