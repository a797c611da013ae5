#pragma once

#include <QString>

#include <cstddef>
#include <unordered_map>

namespace platform {

// Finds a value by where a text's characters are. Statement texts and field names come from
// strings that live long (literals, cached statements), so the same text keeps arriving as the same
// string, and a hit costs a pointer comparison instead of hashing and comparing the whole text.
// Each entry keeps a copy of its text: a shared string is never changed in place and its
// characters are not freed while the copy lives, so no other text can show up at that address.
// A miss says nothing about the text; the caller then looks it up the slow way and adds it.
template <typename V>
class TextAddressCache
{
public:
    explicit TextAddressCache(std::size_t limit = 1024) : m_limit(limit) {}

    const V* find(const QString& text) const
    {
        const auto it = m_entries.find(text.constData());
        if (it == m_entries.end() || it->second.text.size() != text.size())
            return nullptr;
        return &it->second.value;
    }

    // Texts built anew for every call would only fill the cache: it starts over when full.
    void insert(const QString& text, V value)
    {
        if (m_entries.size() >= m_limit)
            m_entries.clear();
        m_entries.insert_or_assign(text.constData(), Entry{text, std::move(value)});
    }

    void clear() { m_entries.clear(); }

private:
    struct Entry
    {
        QString text;
        V value;
    };
    std::size_t m_limit;
    std::unordered_map<const QChar*, Entry> m_entries;
};

} // namespace platform
