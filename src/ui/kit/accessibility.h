#pragma once

namespace zemarill {

// Teaches assistive technology the kit's containers: of the window root and of the page stack it
// is offered only what takes input now (the top page, or the top overlay over it), never a covered
// page nor what lies under a modal overlay; and the painted paragraphs, read as labels. Installed
// once, by the first window root.
void installKitAccessibility();

} // namespace zemarill
