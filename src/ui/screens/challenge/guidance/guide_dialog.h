#pragma once

#include "ui/kit/dialog_overlay.h"
#include "ui/screens/challenge/guidance/guide_dialog_text.h"

namespace zemarill {

// A dialog of the guide: Vor's picture and the title, the text, perhaps a block, and either
// "Cancelar" and "Usar pista" (1) or "Entendido".
class GuideDialogOverlay : public DialogOverlay {
    Q_OBJECT
public:
    static constexpr int useHint = 1;

    explicit GuideDialogOverlay(const GuideDialog &dialog);

    // The guide's 32 × 32 picture.
    static QWidget *guideAvatar(QWidget *parent);
};

} // namespace zemarill
