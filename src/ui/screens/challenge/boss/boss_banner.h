#pragma once

#include "ui/widgets/pixel_panel.h"

namespace zemarill {

class BossCountdown;

// The boss banner under the app bar: the boss's emoji, name and time left in outlined pixel
// text, its tagline, and a bar of the time left, on a red panel for the challenge's own boss and
// a purple one for the secret zone's.
class BossBanner : public PixelPanel {
    Q_OBJECT
public:
    explicit BossBanner(const BossCountdown &countdown, QWidget *parent = nullptr);

    // Redrawn from the countdown as it is now.
    void refresh();

    static PixelPanelLook lookFor(bool builtIn);

private:
    const BossCountdown &m_countdown;
};

} // namespace zemarill
