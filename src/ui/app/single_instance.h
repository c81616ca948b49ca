#pragma once

#include <QLocalServer>
#include <QObject>
#include <QString>

#include <memory>

namespace zemarill {

class StoreLock;

// One Zemarill per settings store (a child who double-clicks twice opens one window). The first
// start holds the store's lock, when one can be made, and listens for later ones; a later start,
// refused by the lock or answered by the listener, asks it to come forward and ends without
// touching the store.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    // This process's claim on the store at settingsFile; null when another running Zemarill holds
    // it, which has then been asked to come forward (or, when it cannot be reached, the learner
    // told in a message box). Where no lock can be made, the listener alone holds the claim.
    static std::unique_ptr<SingleInstance> claim(const QString &settingsFile);
    ~SingleInstance() override;

signals:
    // A later start of Zemarill on the same store.
    void askedForward();

private:
    SingleInstance(std::unique_ptr<StoreLock> lock, const QString &serverName);

    std::unique_ptr<StoreLock> m_lock;
    QLocalServer m_server;
};

} // namespace zemarill
