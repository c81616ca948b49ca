#pragma once

#include <QString>

#include <exception>

namespace zemarill {

// A fault of the learner's program. The message is the complete Spanish text shown to the learner,
// as a rule behind the Python exception's name ("TypeError: ...") or "Error de sintaxis: ".
// It is the only error that the program's try/except can catch.
class PyRuntimeError : public std::exception {
public:
    explicit PyRuntimeError(QString message) : m_message(std::move(message)), m_utf8(m_message.toUtf8()) {}

    const QString &message() const noexcept { return m_message; }
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};

// A fault of the engine itself (an inconsistent tree, a list changed under a loop, a value it
// cannot convert). Never caught by the program's try/except; its owner reports it in its own words.
class EngineError : public std::exception {
public:
    explicit EngineError(QString message) : m_message(std::move(message)), m_utf8(m_message.toUtf8()) {}

    const QString &message() const noexcept { return m_message; }
    const char *what() const noexcept override { return m_utf8.constData(); }

private:
    QString m_message;
    QByteArray m_utf8;
};

} // namespace zemarill
