#pragma once

#include "ZnWideString.h"

#include <QString>

#include <new>

// Conversions between QString and the counted and NUL-terminated wide texts of ZnWideString.h,
// for the C++ side of the host and of the module.

// A counted wide string as a QString; the null string gives an empty one.
inline QString znWideStringToQString(const ZnWideChar* s)
{
    if (s == nullptr)
        return QString();
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(s),
                              static_cast<qsizetype>(znWideStringLength(s)));
}

// A NUL-terminated UTF-16 text as a QString; a null pointer gives an empty one.
inline QString znWideTextToQString(const ZnWideChar* text)
{
    if (text == nullptr)
        return QString();
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(text));
}

// A new counted wide string with the text; null when memory runs out or the text is too long.
inline ZnWideString znWideStringFromQString(const QString& text)
{
    if (static_cast<quint64>(text.size()) > ZN_WIDE_STRING_MAX_LENGTH)
        return nullptr;
    // utf16() gives the QString's own UTF-16 code units, which are ZnWideChar.
    const ZnWideChar* units = text.utf16();
    return znWideStringAlloc(units, static_cast<uint32_t>(text.size()));
}

// A QString held as a counted wide string for the length of a scope (a call into a library) and
// freed with its holder. When the string cannot be made (memory, an overlong text), get() is null,
// or, if asked, the holder raises std::bad_alloc at once.
class ZnScopedWideString
{
public:
    enum class OnFailure
    {
        GiveNull,
        ThrowBadAlloc
    };

    explicit ZnScopedWideString(const QString& text, OnFailure onFailure = OnFailure::GiveNull)
        : m_text(znWideStringFromQString(text))
    {
        if (m_text == nullptr && onFailure == OnFailure::ThrowBadAlloc)
            throw std::bad_alloc();
    }
    ~ZnScopedWideString() { znWideStringFree(m_text); }
    ZnScopedWideString(const ZnScopedWideString&) = delete;
    ZnScopedWideString& operator=(const ZnScopedWideString&) = delete;

    ZnWideString get() const { return m_text; }

private:
    ZnWideString m_text;
};
