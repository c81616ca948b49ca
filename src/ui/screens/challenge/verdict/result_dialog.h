#pragma once

#include "ui/kit/dialog_overlay.h"
#include "ui/screens/challenge/verdict/verdict.h"

namespace zemarill {

// The verdict of one verification: "¡Correcto!" with what was earned, or "Aún no" with where to
// look. It closes only through its button, which answers the verdict (1 correct, 0 wrong): the
// learner must read it, and a dismissal would lose the solve.
class ResultDialog : public DialogOverlay {
    Q_OBJECT
public:
    ResultDialog(const Verdict &verdict, bool isSecretZone);

    const Verdict &verdict() const { return m_verdict; }

    // A tinted box with the reward's picture, title and text, growing in when first shown.
    static std::unique_ptr<QWidget> rewardBanner(const QColor &color, QStringView image, const QString &text,
                                                 const QString &title);

private:
    Verdict m_verdict;
};

} // namespace zemarill
