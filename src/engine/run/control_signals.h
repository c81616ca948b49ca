#pragma once

namespace zemarill {

// Thrown only where a break or continue leaves a function body for the caller's loop; inside one
// block list they travel as status values, which cost nothing.
struct BreakSignal {};
struct ContinueSignal {};

// Thrown at the next step once the run was cancelled; never caught by the program's try/except.
struct CancelledSignal {};

} // namespace zemarill
