#ifndef ZNWIDESTRING_H
#define ZNWIDESTRING_H

/*
 * Counted wide strings, the way the suite's programs hand texts to its modules: UTF-16 code
 * units preceded by their length in bytes (a 32-bit number) and followed by a NUL unit. A
 * ZnWideString points at the first code unit, so it also reads as a NUL-terminated UTF-16 text;
 * a null pointer stands for the empty string.
 *
 * Host and module both allocate and free these strings with the helpers below. They use the C
 * library's heap, of which a process has one, so a string may be freed by the side that did not
 * allocate it (the module allocates what it hands out; the host frees it).
 *
 * Plain C on purpose: the host includes this header without the module's libraries.
 */

#include <stdint.h>
#include <stdlib.h>
#include <string.h>

#ifdef __cplusplus
#define ZN_WS_CAST(type, value) static_cast<type>(value)
#define ZN_WS_NULL nullptr
extern "C" {
#else
#define ZN_WS_CAST(type, value) ((type)(value))
#define ZN_WS_NULL NULL
#endif

typedef uint16_t ZnWideChar;
typedef ZnWideChar* ZnWideString;

/* The longest text a 32-bit byte count can describe. */
#define ZN_WIDE_STRING_MAX_LENGTH 0x7FFFFFFEu

/* A new string holding `length` code units copied from `text` (zeros when `text` is null).
 * Gives a null pointer when the length is too large or memory runs out; an empty string is
 * allocated like any other, so a null result always means failure here. */
static inline ZnWideString znWideStringAlloc(const ZnWideChar* text, uint32_t length)
{
    if (length > ZN_WIDE_STRING_MAX_LENGTH)
        return ZN_WS_NULL;
    const uint32_t bytes = length * 2u;
    unsigned char* block = ZN_WS_CAST(unsigned char*, malloc(sizeof(uint32_t) + bytes + 2u));
    if (block == ZN_WS_NULL)
        return ZN_WS_NULL;
    memcpy(block, &bytes, sizeof bytes);
    unsigned char* units = block + sizeof(uint32_t);
    if (text != ZN_WS_NULL && bytes > 0u)
        memcpy(units, text, bytes);
    else
        memset(units, 0, bytes);
    units[bytes] = 0;
    units[bytes + 1u] = 0;
    return ZN_WS_CAST(ZnWideString, ZN_WS_CAST(void*, units));
}

/* The number of code units of a string; 0 for the null string. */
static inline uint32_t znWideStringLength(const ZnWideChar* s)
{
    if (s == ZN_WS_NULL)
        return 0u;
    uint32_t bytes = 0;
    memcpy(&bytes, ZN_WS_CAST(const unsigned char*, ZN_WS_CAST(const void*, s)) - sizeof bytes,
           sizeof bytes);
    return bytes / 2u;
}

/* Frees a string made by znWideStringAlloc; the null string is accepted. */
static inline void znWideStringFree(ZnWideString s)
{
    if (s == ZN_WS_NULL)
        return;
    free(ZN_WS_CAST(unsigned char*, ZN_WS_CAST(void*, s)) - sizeof(uint32_t));
}

/* Overwrites the text with zeros, then frees it: for strings that carried a password. The
 * volatile writes keep the compiler from dropping the wipe as a dead store. */
static inline void znWideStringWipeAndFree(ZnWideString s)
{
    if (s == ZN_WS_NULL)
        return;
    volatile ZnWideChar* p = s;
    const uint32_t n = znWideStringLength(s);
    for (uint32_t i = 0; i < n; ++i)
        p[i] = 0;
    znWideStringFree(s);
}

#ifdef __cplusplus
} /* extern "C" */
#endif

#undef ZN_WS_CAST
#undef ZN_WS_NULL

#endif /* ZNWIDESTRING_H */
