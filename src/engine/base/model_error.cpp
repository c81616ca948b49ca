/*
 * Builds ContentError's Spanish text as "file", clave "path": problem, leaving out either part
 * when it is empty. within and inFile rebuild the text each time they change the path or the file.
 */
#include "engine/base/model_error.h"

namespace zemarill {
namespace {

QString describe(const QString &keyPath, const QString &problem, const QString &file)
{
    QString where;
    if (!file.isEmpty())
        where = u'"' + file + u'"';
    if (!keyPath.isEmpty()) {
        if (!where.isEmpty())
            where += QStringLiteral(", ");
        where += QStringLiteral("clave \"") + keyPath + u'"';
    }
    return where.isEmpty() ? problem : where + QStringLiteral(": ") + problem;
}

} // namespace

ContentError::ContentError(QString keyPath, QString problem, QString file)
    : EngineError(describe(keyPath, problem, file)),
      m_keyPath(std::move(keyPath)),
      m_problem(std::move(problem)),
      m_file(std::move(file))
{
}

ContentError ContentError::within(const QString &step) const
{
    QString path = step;
    if (!m_keyPath.isEmpty())
        path += (m_keyPath.startsWith(u'[') ? QString() : QStringLiteral(".")) + m_keyPath;
    return ContentError(path, m_problem, m_file);
}

ContentError ContentError::inFile(const QString &file) const
{
    return ContentError(m_keyPath, m_problem, file);
}

} // namespace zemarill
