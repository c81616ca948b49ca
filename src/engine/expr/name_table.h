#pragma once

#include <QHash>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <deque>

namespace zemarill {

// A variable or function name interned in one interpreter's NameTable. Ids are dense (0, 1, 2 …
// in order of first use), so scopes can be indexed by id instead of hashing text at every lookup.
class Symbol {
public:
    std::uint32_t id() const noexcept { return m_id; }
    const QString &text() const noexcept { return *m_text; }

    friend bool operator==(Symbol a, Symbol b) noexcept { return a.m_id == b.m_id; }

private:
    friend class NameTable;
    Symbol(std::uint32_t id, const QString *text) : m_id(id), m_text(text) {}

    std::uint32_t m_id;
    const QString *m_text;
};

// The names one interpreter has met. It must outlive every Symbol and every compiled evaluator
// made with it; one interpreter owns one, so it is not shared between threads.
class NameTable {
public:
    NameTable() = default;
    NameTable(const NameTable &) = delete;
    NameTable &operator=(const NameTable &) = delete;

    Symbol intern(QStringView name);
    std::uint32_t size() const noexcept { return static_cast<std::uint32_t>(m_texts.size()); }

private:
    std::deque<QString> m_texts; // a deque never moves its elements: Symbols point into it
    QHash<QString, std::uint32_t> m_ids;
};

} // namespace zemarill
