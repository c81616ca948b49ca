#pragma once

#include <QString>

#include <stdexcept>

namespace zemarill {

// A change that reached memory but not the settings file; callers decide what the learner sees.
class StoreWriteError : public std::runtime_error {
public:
    explicit StoreWriteError(const QString &reason) : std::runtime_error(reason.toStdString()) {}

    QString message() const { return QString::fromStdString(what()); }
};

// Turns the store's answer into the operation's failure.
inline void throwIfUnwritten(bool written, const QString &reason)
{
    if (!written)
        throw StoreWriteError(reason);
}

} // namespace zemarill
