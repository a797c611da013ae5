#pragma once

#include <QByteArray>
#include <QString>

#include <functional>

namespace platform {

// The text of a failed write, from the path and the reason the system gave.
using WriteFailure = std::function<QString(const QString& path, const QString& reason)>;

// Writes the bytes to a temporary file beside the target, which then replaces the target: a
// reader never sees half a file, and a failed write leaves the old file as it was. A process out
// of file descriptors raises EOutOfResources; any other failure raises platform::Exception with
// the caller's text (by default "No se pudo escribir el archivo ...").
void writeFileWhole(const QString& path, const QByteArray& bytes, const WriteFailure& failure = {});

// Text files the suite's other programs read as well. Those programs read Windows-1252, so a
// text that fits there is written so; one that does not (say a name in Greek) is written as
// UTF-8 behind a byte-order mark, which those programs recognise.
//
// The file is replaced whole (writeFileWhole). Line ends are written as the text has them.
void writeSuiteText(const QString& path, const QString& text);

// The bytes writeSuiteText writes for a text: Windows-1252 when it fits, else UTF-8 behind a mark.
QByteArray encodeSuiteText(const QString& text);

// A file with a byte-order mark, or one that is valid UTF-8, is read as UTF-8; any other as
// Windows-1252, the five bytes without a character there (0x81, 0x8D, 0x8F, 0x90, 0x9D) read as
// the code points of the same number. Raises platform::Exception when the file cannot be read.
QString readSuiteText(const QString& path);

// The text in Windows-1252, or false when a character has no code there. The five undefined
// bytes stand for the code points of the same number, as readSuiteText reads them.
bool toWindows1252(const QString& text, QByteArray& bytes);
QString fromWindows1252(const QByteArray& bytes);

} // namespace platform
