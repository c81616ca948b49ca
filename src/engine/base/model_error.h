#pragma once

#include "engine/base/py_runtime_error.h"

#include <QString>

namespace zemarill {

// An operation met data it cannot accept (a block that no palette offers, an unreadable hole value).
class StateError : public EngineError {
public:
    using EngineError::EngineError;
};

// A number outside what the operation accepts (an indent too deep, more answers than holes).
class RangeError : public EngineError {
public:
    using EngineError::EngineError;
};

// Bad content: names the file (when known) and the key path that failed, in Spanish.
class ContentError : public EngineError {
public:
    // keyPath: "challenges[2].answers[1]"; empty when the whole value is at fault.
    ContentError(QString keyPath, QString problem, QString file = {});

    const QString &file() const noexcept { return m_file; }
    const QString &keyPath() const noexcept { return m_keyPath; }
    const QString &problem() const noexcept { return m_problem; }

    // The same error seen one level further out: `step` is a key ("story") or an element ("worlds[3]").
    ContentError within(const QString &step) const;
    ContentError inFile(const QString &file) const;

private:
    QString m_keyPath;
    QString m_problem;
    QString m_file;
};

} // namespace zemarill
