#pragma once

#include <QCoroTask>
#include <QString>

#include <chrono>
#include <optional>

namespace zemarill {

// A newer release announced by the web site. Every text here came from the network:
// show it as plain text only.
struct UpdateInfo {
    QString version;
    QString url;
    std::optional<QString> notes;
};

// Asks the product's web site for "/version.json" and remembers a version the learner skipped.
// Every failure answers "no update": the learner sees a dialog or nothing.
class UpdateChecker {
public:
    UpdateChecker() = delete;

    static QCoro::Task<std::optional<UpdateInfo>> check();

    // Dotted comparison; a part that is not an integer counts 0.
    static bool isNewer(const QString &remote, const QString &running);

    // Throws SettingsWriteError when the settings store cannot write.
    static QCoro::Task<> ignoreVersion(QString version);

    // The running version without its build suffix ("0.1.8" for "0.1.8+8").
    static QString runningVersion();

    // Tests point the check at their own server and shorten its deadline. An empty site
    // restores the build's; a zero deadline restores the default 5 seconds.
    static void setSite(const QString &site);
    static void setDeadline(std::chrono::milliseconds deadline);
};

} // namespace zemarill
