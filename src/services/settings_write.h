#pragma once

#include "services/progress_writes.h"
#include "services/settings_store.h"

namespace zemarill {

// Turns the shared store's answer to one change into the operation's failure.
inline void requireWritten(bool written)
{
    if (!written)
        throw SettingsWriteError(SettingsStore::shared().errorString().toStdString());
}

} // namespace zemarill
