#pragma once

// A name the program uses as a value: a reporter of its own category whose template is the name,
// drawn as an oval, never as a block.

#include "engine/program/block_def.h"

#include <memory>

namespace zemarill {

inline bool isVariableReference(const BlockDef &def)
{
    return def.category == u"referencia" && def.slotDefs.empty();
}

inline BlockDefPtr variableReferenceDef(const QString &name)
{
    return std::make_shared<const BlockDef>(
        BlockDef{.templateText = name, .category = QStringLiteral("referencia"), .isReporter = true});
}

} // namespace zemarill
