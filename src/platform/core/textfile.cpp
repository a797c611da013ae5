/*
 * Converts text to and from Windows-1252 and UTF-8 and moves it through whole files. On the way
 * out, encodeSuiteText tries toWindows1252 first and falls back to UTF-8 behind a mark, and
 * writeFileWhole puts the bytes on disk. On the way in, readSuiteText tests for the mark, then for
 * valid UTF-8, and otherwise takes the bytes as Windows-1252. characterOf and byteOf share
 * kHighControls and must stay each other's inverse.
 */
#include "textfile.h"

#include "exceptions.h"
#include "messages.h"

#include <QFile>
#include <QSaveFile>
#include <QStringDecoder>

#include <array>
#include <cerrno>

namespace platform {

namespace {

// The characters of Windows-1252's bytes 0x80 to 0x9F; 0 marks the five bytes without one.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, // 0x80
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,      // 0x88
    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014, // 0x90
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178, // 0x98
};

char16_t characterOf(unsigned char byte)
{
    if (byte < 0x80 || byte >= 0xA0)
        return byte;
    const char16_t c = kHighControls[byte - 0x80];
    return c ? c : char16_t(byte);
}

// The byte of a character, or -1 when Windows-1252 has none for it.
int byteOf(char16_t c)
{
    if (c < 0x80 || (c >= 0xA0 && c <= 0xFF))
        return c;
    // U+20AC matches index 0 and gives 0x80; U+0081 matches the empty entry 1 and gives 0x81;
    // U+0080 matches nothing and gives -1.
    for (std::size_t i = 0; i < kHighControls.size(); ++i) {
        const char16_t mapped = kHighControls[i] ? kHighControls[i] : char16_t(0x80 + i);
        if (mapped == c)
            return int(0x80 + i);
    }
    return -1;
}

const QByteArray kByteOrderMark("\xEF\xBB\xBF", 3);

} // namespace

bool toWindows1252(const QString& text, QByteArray& bytes)
{
    bytes.clear();
    bytes.reserve(text.size());
    for (const QChar c : text) {
        const int b = byteOf(c.unicode());
        // On false the array still holds the characters converted so far, so a caller must replace
        // it, as encodeSuiteText does.
        if (b < 0)
            return false;
        bytes.append(char(b));
    }
    return true;
}

QString fromWindows1252(const QByteArray& bytes)
{
    QString text;
    text.reserve(bytes.size());
    for (const char b : bytes)
        text.append(QChar(characterOf(static_cast<unsigned char>(b))));
    return text;
}

void writeFileWhole(const QString& path, const QByteArray& bytes, const WriteFailure& failure)
{
    const auto fail = [&](const QString& reason) {
        throw Exception(failure ? failure(path, reason) : msg::cannotWriteFile(path, reason));
    };
    QSaveFile file(path);
    // Cleared first, so that a value left by an earlier call is not taken for the reason this open
    // failed.
    errno = 0;
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        throwIfOutOfFiles(errno, path);
        fail(file.errorString());
    }
    // Without a commit the target stays untouched: QSaveFile drops its temporary file when it is
    // destroyed.
    if (file.write(bytes) != bytes.size() || !file.commit())
        fail(file.errorString());
}

QByteArray encodeSuiteText(const QString& text)
{
    QByteArray bytes;
    if (!toWindows1252(text, bytes))
        bytes = kByteOrderMark + text.toUtf8();
    return bytes;
}

void writeSuiteText(const QString& path, const QString& text)
{
    writeFileWhole(path, encodeSuiteText(text));
}

QString readSuiteText(const QString& path)
{
    QFile file(path);
    errno = 0;
    if (!file.open(QIODevice::ReadOnly)) {
        throwIfOutOfFiles(errno, path);
        throw Exception(msg::cannotReadFile(path, file.errorString()));
    }
    const QByteArray bytes = file.readAll();
    if (bytes.startsWith(kByteOrderMark))
        return QString::fromUtf8(bytes.mid(kByteOrderMark.size()));
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    // Assigning to a QString runs the conversion, so hasError() has its answer only afterwards.
    // Stateless makes a sequence cut off at the end count as an error.
    const QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    return fromWindows1252(bytes);
}

} // namespace platform
