#pragma once

#include <QHash>
#include <QString>

#include <utility>
#include <vector>

namespace zemarill {

// A map from texts that keeps its keys in insertion order, with hashed lookup. The data panel
// shows the run's collections in the order the program first named them.
template <class T>
class OrderedMap {
public:
    struct Entry {
        QString key;
        T value;
        bool operator==(const Entry &) const = default;
    };

    qsizetype size() const noexcept { return qsizetype(m_entries.size()); }
    bool isEmpty() const noexcept { return m_entries.empty(); }
    bool contains(const QString &key) const { return m_index.contains(key); }
    const std::vector<Entry> &entries() const noexcept { return m_entries; }

    // The value stored under the key, or null.
    const T *find(const QString &key) const
    {
        const auto it = m_index.constFind(key);
        return it == m_index.cend() ? nullptr : &m_entries[std::size_t(*it)].value;
    }
    T *find(const QString &key)
    {
        return const_cast<T *>(std::as_const(*this).find(key));
    }

    // A new key goes last; an existing key keeps its place and takes the new value.
    T &insertOrAssign(const QString &key, T value)
    {
        if (T *existing = find(key)) {
            *existing = std::move(value);
            return *existing;
        }
        m_index.insert(key, size());
        m_entries.push_back({key, std::move(value)});
        return m_entries.back().value;
    }

    void clear()
    {
        m_entries.clear();
        m_index.clear();
    }

private:
    std::vector<Entry> m_entries;
    QHash<QString, qsizetype> m_index;
};

} // namespace zemarill
