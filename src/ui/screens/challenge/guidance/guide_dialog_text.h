#pragma once

#include "engine/program/block_def.h"

#include <QString>

namespace zemarill {

// A dialog of the guide Vor: a question that costs gems ("Cancelar" or "Usar pista"), or an
// answer with "Entendido", perhaps showing a block.
struct GuideDialog {
    QString title;
    QString text;
    BlockDefPtr block = nullptr;
    bool asks = false;
};

} // namespace zemarill
