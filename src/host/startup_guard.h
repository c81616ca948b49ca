#pragma once

namespace zemarill {

// Until the application object exists, a platform plugin that cannot start (no display) would
// abort the process with a page of Qt diagnostics. While the guard is armed, that becomes one
// line on standard error and exit status 1.
void armStartupGuard();
void disarmStartupGuard();

} // namespace zemarill
