#pragma once

#include <QSet>
#include <QString>
#include <QStringList>

namespace zemarill {

// Texts without repeats, in the order they were first added; stored as a text list.
class TextSet {
public:
    TextSet() = default;

    bool contains(const QString &text) const { return m_index.contains(text); }
    qsizetype size() const noexcept { return m_items.size(); }
    bool isEmpty() const noexcept { return m_items.isEmpty(); }
    const QStringList &toList() const noexcept { return m_items; }

    // True when the text was added, false when it was there already.
    bool insert(const QString &text)
    {
        if (m_index.contains(text))
            return false;
        m_index.insert(text);
        m_items.append(text);
        return true;
    }

    // Replaces the whole content; a repeat keeps its first place.
    void assign(const QStringList &texts)
    {
        clear();
        for (const QString &text : texts)
            insert(text);
    }

    void clear()
    {
        m_items.clear();
        m_index.clear();
    }

private:
    QStringList m_items;
    QSet<QString> m_index;
};

} // namespace zemarill
