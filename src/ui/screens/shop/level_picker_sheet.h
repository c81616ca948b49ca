#pragma once

#include "ui/kit/bottom_sheet.h"
#include "ui/screens/shop/shop_screen_state.h"

#include <memory>
#include <vector>

namespace zemarill {

// The level chest's sheet: one row per locked level; a row answers its challenge (ChallengePtr).
std::unique_ptr<BottomSheet> levelPickerSheet(std::vector<LockedLevel> levels);

} // namespace zemarill
