#pragma once

#include "messages.h"

#include <QString>

#include <cerrno>
#include <cstring>
#include <exception>
#include <string>

namespace platform {

// Failures carry the Spanish text the user sees. what() gives the same text in UTF-8 so that
// a message reaching std::terminate or a log is still readable.
class Exception : public std::exception
{
public:
    explicit Exception(QString message)
        : m_message(std::move(message)), m_utf8(m_message.toStdString())
    {}

    const QString& message() const noexcept { return m_message; }
    const char* what() const noexcept override { return m_utf8.c_str(); }

private:
    QString m_message;
    std::string m_utf8;
};

// The text of any failure: ours carry the user's text, others their what() read as UTF-8.
inline QString messageOf(const std::exception& e)
{
    if (const auto* propia = dynamic_cast<const Exception*>(&e))
        return propia->message();
    return QString::fromUtf8(e.what());
}

// The silent abort: raised (typically from a before-event) to stop an operation without telling
// the user anything. The dataset operation it interrupts leaves the dataset as it was; the
// boundaries that report failures (guarded, the dataset model's edits) swallow it without a
// message. The text only serves logs and a stray abort that reaches std::terminate.
class EAbort : public Exception
{
public:
    EAbort() : Exception(msg::operationAborted()) {}
};

// A text that does not read as a number, date or time, or parts that make no date or time.
class EConvertError : public Exception
{
    using Exception::Exception;
};

// A variant whose value cannot be taken as the type asked for.
class EVariantTypeCastError : public Exception
{
    using Exception::Exception;
};

// Floating-point division by zero.
class EZeroDivide : public Exception
{
    using Exception::Exception;
};

// A floating-point result that is not a finite number.
class EInvalidOp : public Exception
{
    using Exception::Exception;
};

// A value outside the range of the type that must hold it.
class ERangeError : public Exception
{
    using Exception::Exception;
};

// The process or the system ran out of what opening a file or starting a process needs: file
// descriptors (EMFILE, ENFILE) or, starting a process, processes or memory for one (EAGAIN).
// Not a fault of the data or of the user's request: the same step may work once something else
// was closed.
class EOutOfResources : public Exception
{
    using Exception::Exception;
};

// Whether `error` (an errno value) tells of descriptors run out.
inline bool outOfFiles(int error) noexcept
{
    return error == EMFILE || error == ENFILE;
}

// Throws EOutOfResources naming `what` when `error` (the errno of a failed open) tells of
// descriptors run out; does nothing otherwise.
inline void throwIfOutOfFiles(int error, const QString& what)
{
    if (outOfFiles(error))
        throw EOutOfResources(
            msg::outOfResources(what, QString::fromLocal8Bit(std::strerror(error))));
}

// As throwIfOutOfFiles for a process that did not start: EAGAIN (no process could be made) as
// well as descriptors run out (its pipes).
inline void throwIfOutOfProcesses(int error, const QString& what)
{
    if (outOfFiles(error) || error == EAGAIN)
        throw EOutOfResources(
            msg::outOfResources(what, QString::fromLocal8Bit(std::strerror(error))));
}

} // namespace platform
