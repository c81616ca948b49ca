#pragma once

#include <QString>

#include <memory>

namespace zemarill {

class BottomSheet;

// The entries of the "Más" sheet. "Ranking" and "Comunidad" belong to a signed-in learner, which
// this system never has, so the sheet does not offer them.
enum class MoreEntry { profile, shop, sound, freeMode, howToPlay };

// The sheet: a grab bar and one row per entry; a row closes the sheet with its entry.
std::unique_ptr<BottomSheet> moreSheet();

} // namespace zemarill
