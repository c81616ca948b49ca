#include "services/service_context.h"

#include "engine/base/data_folder.h"
#include "services/audio_manager.h"
#include "services/auth_manager.h"
#include "services/cloud_services.h"
#include "services/experience_keeper.h"
#include "services/file_saving.h"
#include "services/gem_keeper.h"
#include "services/key_keeper.h"
#include "services/profile_manager.h"
#include "services/qt_audio_backend.h"
#include "services/score_keeper.h"
#include "services/settings_store.h"

#include <QCoreApplication>

namespace zemarill {
namespace {

ServiceContext *installedContext = nullptr;

} // namespace

ServiceContext::ServiceContext(ServiceSetup setup)
    : m_settingsFile(std::move(setup.settingsFile)),
      m_clock(std::move(setup.clock)),
      m_audioBackend(std::move(setup.audioBackend)),
      m_saveBackend(std::move(setup.saveBackend)),
      m_openBackend(std::move(setup.openBackend))
{
    if (installedContext)
        qFatal("Zemarill: a ServiceContext is installed already; uninstall it before installing another");
    m_dataFolder = std::make_unique<DataFolderOverride>(setup.dataFolder);
    keepersStartOver();
    installedContext = this;
}

ServiceContext::~ServiceContext()
{
    // Users before what they use: the profile listens to the account, the audio manager writes
    // to the store.
    m_profile.reset();
    m_pushNotifications.reset();
    m_auth.reset();
    // Players must not be torn down once the application object is gone: a context that outlives
    // it (the application's own goes with its window, before) leaves the audio manager to the
    // process's end.
    if (QCoreApplication::instance())
        m_audio.reset();
    else
        (void)m_audio.release();
    keepersStartOver();
    m_settings.reset();
    m_dataFolder.reset();
    installedContext = nullptr;
}

bool ServiceContext::isInstalled()
{
    return installedContext != nullptr;
}

ServiceContext &ServiceContext::current()
{
    if (!installedContext)
        qFatal("Zemarill: no ServiceContext is installed; appMain installs the application's, a test its own");
    return *installedContext;
}

SettingsStore &ServiceContext::settings()
{
    // The default path is asked for only now, as the shared store always did: it follows the
    // application's name.
    if (!m_settings)
        m_settings = std::make_unique<SettingsStore>(
            m_settingsFile.isEmpty() ? SettingsStore::defaultFilePath() : m_settingsFile, &m_storeProblems);
    return *m_settings;
}

void ServiceContext::openSettings(const QString &file)
{
    m_settings.reset();
    m_settingsFile = file;
}

QDateTime ServiceContext::now() const
{
    return m_clock ? m_clock() : QDateTime::currentDateTime();
}

AudioManager &ServiceContext::audio()
{
    if (!m_audio) {
        std::unique_ptr<AudioBackend> backend = std::move(m_audioBackend);
        if (!backend)
            backend = std::make_unique<QtAudioBackend>();
        m_audio = std::make_unique<AudioManager>(std::move(backend));
    }
    return *m_audio;
}

AuthManager &ServiceContext::auth()
{
    if (!m_auth)
        m_auth.reset(new AuthManager);
    return *m_auth;
}

ProfileManager &ServiceContext::profile()
{
    if (!m_profile)
        m_profile.reset(new ProfileManager);
    return *m_profile;
}

PushNotificationManager &ServiceContext::pushNotifications()
{
    if (!m_pushNotifications)
        m_pushNotifications.reset(new PushNotificationManager);
    return *m_pushNotifications;
}

void ServiceContext::keepersStartOver()
{
    ScoreKeeper::startOver();
    ExperienceKeeper::startOver();
    GemKeeper::startOver();
    KeyKeeper::startOver();
}

} // namespace zemarill
