#pragma once

#include "services/value_holder.h"
#include "ui/widgets/pixel_panel.h"

#include <QString>
#include <QStringView>

#include <functional>

class QSlider;

namespace zemarill {

class Picture;
class ToggleSwitch;

// One sound of the audio manager: its holders and setters.
struct SoundChannel {
    QString name; // object names start with it: "music", "sfx"
    QString title;
    QColor color;
    QStringView icon;
    const ValueHolder<bool> *muted;
    const ValueHolder<double> *volume;
    std::function<void(bool)> setMuted;
    std::function<void(double)> setVolume;
};

// A channel's panel: its switch (on while not muted) and its volume slider (off while muted),
// each showing the manager's value and writing every change straight back.
class SoundPanel : public PixelPanel {
    Q_OBJECT
public:
    static constexpr int sliderSteps = 1000;

    explicit SoundPanel(SoundChannel channel, QWidget *parent = nullptr);

    ToggleSwitch &toggle() const { return *m_switch; }
    QSlider &slider() const { return *m_slider; }

private:
    void showMuted();
    void showVolume();

    SoundChannel m_channel;
    Picture *m_icon;
    ToggleSwitch *m_switch;
    QSlider *m_slider;
};

} // namespace zemarill
