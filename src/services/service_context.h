#pragma once

#include "services/audio_player.h"
#include "services/file_opening.h"
#include "services/file_saving.h"
#include "services/store_problems.h"

#include <QDateTime>
#include <QString>

#include <functional>
#include <memory>

namespace zemarill {

class AudioManager;
class AuthManager;
class DataFolderOverride;
class ProfileManager;
class PushNotificationManager;
class SettingsStore;

// What the process-wide services stand on. A member left empty takes the application's own.
// Each has a default initializer, so a designated initializer names only the members it sets.
struct ServiceSetup {
    // The settings store's file, opened at the store's first use; empty: SettingsStore::defaultFilePath().
    QString settingsFile{};
    // The folder that holds "assets/"; empty: "data" beside the executable.
    QString dataFolder{};
    // The current local date and time; empty: the system's.
    std::function<QDateTime()> clock{};
    // Players and timers, taken over by AudioManager::instance() when it creates the manager;
    // null: Qt Multimedia's.
    std::unique_ptr<AudioBackend> audioBackend{};
    // The save dialog and the file system; null: every save fails with FileSaveError.
    std::unique_ptr<SaveBackend> saveBackend{};
    // The open dialog; null: every import fails with FileOpenError.
    std::unique_ptr<OpenBackend> openBackend{};
};

// The one place every process-wide service takes its backing from: the keepers and
// SettingsStore::shared() the settings store, currentDateTime() the clock, AudioManager::instance()
// the audio backend, saveBytesToChosenPath the save backend, openBackend() the open dialog, the content loader and the theme the
// data folder. The single instances (AudioManager, AuthManager, ProfileManager,
// PushNotificationManager) are created in it at first use and live as long as it does.
//
// One context is installed at a time, for as long as the object lives: appMain installs the
// application's for the whole process; a test installs its own on a temporary folder and lets it
// go at its end. Installing and uninstalling make the keepers start over, as before their loads,
// and uninstalling destroys the single instances, so the next context starts fresh.
class ServiceContext {
public:
    explicit ServiceContext(ServiceSetup setup = {});
    // Destroys the single instances, writes what the settings store still holds, and points the
    // data folder back.
    ~ServiceContext();

    ServiceContext(const ServiceContext &) = delete;
    ServiceContext &operator=(const ServiceContext &) = delete;

    static bool isInstalled();
    // The installed context; using a service with none installed is a programming error and
    // ends the process with a message.
    static ServiceContext &current();

    // The settings store, opened at the setup's file on its first use.
    SettingsStore &settings();
    // Closes the settings store, writing what it still holds, and opens the one at file on its
    // next use: how a test starts again from a file it wrote, or goes on with a store that cannot
    // write. The keepers keep what they hold in memory.
    void openSettings(const QString &file);

    // What went wrong with the settings store in this context's life: a file it could not read,
    // a write that did not reach the disk.
    StoreProblems &storeProblems() { return m_storeProblems; }

    QDateTime now() const;
    // Null when none was installed.
    SaveBackend *saveBackend() const { return m_saveBackend.get(); }
    OpenBackend *openBackend() const { return m_openBackend.get(); }

private:
    // The single instances, for their own instance().
    friend class AudioManager;
    friend class AuthManager;
    friend class ProfileManager;
    friend class PushNotificationManager;
    AudioManager &audio();
    AuthManager &auth();
    ProfileManager &profile();
    PushNotificationManager &pushNotifications();

    static void keepersStartOver();

    QString m_settingsFile;
    std::function<QDateTime()> m_clock;
    std::unique_ptr<AudioBackend> m_audioBackend;
    std::unique_ptr<SaveBackend> m_saveBackend;
    std::unique_ptr<OpenBackend> m_openBackend;
    std::unique_ptr<DataFolderOverride> m_dataFolder;
    StoreProblems m_storeProblems;
    std::unique_ptr<SettingsStore> m_settings;
    std::unique_ptr<AudioManager> m_audio;
    std::unique_ptr<AuthManager> m_auth;
    std::unique_ptr<ProfileManager> m_profile;
    std::unique_ptr<PushNotificationManager> m_pushNotifications;
};

} // namespace zemarill
