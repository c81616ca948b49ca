#pragma once

#include <QObject>
#include <QString>

namespace zemarill {

// What went wrong with the learner's stored progress in this session, for the application to tell
// them: the settings store reports here, the window listens (the services have no widgets). Each
// problem is kept once reported, however often it happens again.
class StoreProblems : public QObject {
    Q_OBJECT
public:
    // A write did not reach the disk: changes live only in memory from now on.
    bool cannotSave() const { return m_cannotSave; }
    // Where the settings file that could not be read is kept; empty when there was none.
    const QString &damagedFile() const { return m_damagedFile; }

    void reportCannotSave();
    void reportDamagedFile(const QString &keptAt);

signals:
    // A problem not reported before.
    void reported();

private:
    bool m_cannotSave = false;
    QString m_damagedFile;
};

} // namespace zemarill
