#pragma once

namespace zemarill {

// Teaches assistive technology the world map, which is painted whole: each area of it that answers
// taps is a button named as it reads, whose press is a tap on it. Installed once, by the first map.
void installWorldMapAccessibility();

} // namespace zemarill
