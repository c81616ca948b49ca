/*
 * Interns a name: text met before returns its existing id, new text gets the next dense id, with a
 * pointer into the deque that stays valid.
 */
#include "engine/expr/name_table.h"

namespace zemarill {

Symbol NameTable::intern(QStringView name)
{
    const QString key = name.toString();
    const auto found = m_ids.constFind(key);
    if (found != m_ids.cend())
        return Symbol(*found, &m_texts[*found]);
    const auto id = static_cast<std::uint32_t>(m_texts.size());
    m_texts.push_back(key);
    m_ids.insert(key, id);
    return Symbol(id, &m_texts.back());
}

} // namespace zemarill
