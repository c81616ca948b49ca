#pragma once

#include <QString>

namespace zemarill {

// Where the file dialogs start: the learner's documents folder, or the home folder where that
// does not exist (a dialog given a missing folder would start in the working directory).
QString fileDialogStartFolder();

} // namespace zemarill
