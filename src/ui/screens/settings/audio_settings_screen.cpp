/*
 * Builds the sound settings page: an app bar over a scroll area holding two SoundPanels, music
 * above effects, 16 pixels apart. Each panel gets pointers to the manager's mute and volume
 * holders to display, and lambdas that pass changes to the manager's setters, so the screen holds
 * no audio state.
 */
#include "ui/screens/settings/audio_settings_screen.h"

#include "paint/image_assets.h"
#include "paint/theme_colors.h"
#include "services/audio_manager.h"
#include "ui/kit/app_bar.h"
#include "ui/kit/app_scroll_behavior.h"
#include "ui/screens/settings/sound_panel.h"

#include <QScrollArea>
#include <QVBoxLayout>

namespace zemarill {

// The default constructor uses the singleton manager; the other constructor takes any manager.
AudioSettingsScreen::AudioSettingsScreen() : AudioSettingsScreen(AudioManager::instance()) {}

AudioSettingsScreen::AudioSettingsScreen(AudioManager &audio)
{
    setObjectName(QStringLiteral("audioSettingsScreen"));
    setAutoFillBackground(true);
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(appBar(*this, QStringLiteral("Sonido"), images::soundMenu));

    auto *scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    auto *content = new QWidget;
    content->setAutoFillBackground(false);
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(16, 12, 16, 24);
    column->setSpacing(16);
    // The setters capture this raw pointer, so the manager must outlive both panels.
    AudioManager *manager = &audio;
    // The name is the prefix of the panel's object names, giving "musicPanel", "musicSwitch" and
    // "musicSlider".
    m_music = new SoundPanel({.name = QStringLiteral("music"),
                              .title = QStringLiteral("Música"),
                              .color = QColor::fromRgba(themeColor::brandBlue),
                              .icon = images::musicMenu,
                              .muted = &audio.musicMuted(),
                              .volume = &audio.musicVolume(),
                              .setMuted = [manager](bool muted) { manager->setMusicMuted(muted); },
                              .setVolume = [manager](double volume) { manager->setMusicVolume(volume); }},
                             content);
    // "sfx" gives the object names "sfxPanel", "sfxSwitch" and "sfxSlider". This panel uses the
    // same icon as the app bar.
    m_effects = new SoundPanel({.name = QStringLiteral("sfx"),
                                .title = QStringLiteral("Efectos de sonido"),
                                .color = QColor::fromRgba(themeColor::brandGreen),
                                .icon = images::soundMenu,
                                .muted = &audio.sfxMuted(),
                                .volume = &audio.sfxVolume(),
                                .setMuted = [manager](bool muted) { manager->setSfxMuted(muted); },
                                .setVolume = [manager](double volume) { manager->setSfxVolume(volume); }},
                               content);
    column->addWidget(m_music);
    column->addWidget(m_effects);
    // The stretch keeps both panels at the top when there is spare height.
    column->addStretch(1);
    scroll->setWidget(content);
    AppScrollBehavior::applyTo(*scroll);
    page->addWidget(scroll, 1);
}

} // namespace zemarill
