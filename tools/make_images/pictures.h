#pragma once

#include "make_images/texel_canvas.h"

// The pictures of the app shell: books, guidance, the helper and the menu entries.
namespace zemarill::art {

TexelCanvas worldInfoBook();
TexelCanvas loreBook();
TexelCanvas freeModeBlocks();
TexelCanvas questionMark();
TexelCanvas helperVor();
TexelCanvas pointingHand();

TexelCanvas profile();
TexelCanvas trophy();
TexelCanvas community();
TexelCanvas shop();
TexelCanvas speaker();
TexelCanvas musicNotes();

} // namespace zemarill::art
