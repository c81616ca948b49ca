#pragma once

#include "ui/kit/dialog_overlay.h"
#include "ui/screens/challenge/screen_dialogs.h"

namespace zemarill {

// A dialog of the guide: Vor's picture and the title, the text, perhaps a block, and either
// "Cancelar" and "Usar pista" (1) or "Entendido".
class VorDialogOverlay : public DialogOverlay {
    Q_OBJECT
public:
    static constexpr int useHint = 1;

    explicit VorDialogOverlay(const VorDialog &dialog);

    // The guide's 32 × 32 picture.
    static QWidget *vorAvatar(QWidget *parent);
};

} // namespace zemarill
