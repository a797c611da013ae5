/*
 * Calls the module's exported start and error entries with Qt strings, so that a test can start it
 * through either string convention and then find its main form among the application's top-level
 * windows.
 */
#pragma once

// Starting and finding the module the way the host does, for the tests that link its entries.
#include "CNmVamur.h"
#include "UNmVamur.h"
#include "ZnWideStringQt.h"

#include <QApplication>
#include <QString>

#include <array>

namespace entrytest {

inline QString lastError()
{
    // Must start as null, because an entry may free the text it finds here before storing its own;
    // the text that comes back belongs to the caller.
    ZnWideString text = nullptr;
    ZOpMensajeError(&text);
    const QString message = znWideStringToQString(text);
    znWideStringFree(text);
    return message;
}

enum class StartForm
{
    Counted,
    Terminated,
};

// Starts through one of the two start entries.
inline ZnWindowHandle start(StartForm form, const std::array<QString, 9>& values)
{
    if (form == StartForm::Terminated) {
        // utf16() points into the strings of values, which outlive the call, so this path has
        // nothing to free.
        std::array<const ZnWideChar*, 9> p{};
        for (std::size_t i = 0; i < p.size(); ++i)
            p[i] = values[i].utf16();
        return ZOpLoadDllW(p[0], p[1], p[2], p[3], p[4], p[5], p[6], p[7], p[8]);
    }
    std::array<ZnWideString, 9> a{};
    for (std::size_t i = 0; i < a.size(); ++i)
        a[i] = znWideStringFromQString(values[i]);
    const ZnWindowHandle h = ZOpLoadDll(a[0], a[1], a[2], a[3], a[4], a[5], a[6], a[7], a[8]);
    // The copies still belong to this function whatever the start returned, so they are freed even
    // when h is 0.
    for (ZnWideString s : a)
        znWideStringFree(s);
    return h;
}

inline std::array<QString, 9> demoLogin(const QString& params = QString())
{
    return {QStringLiteral("no se usa"),
            QStringLiteral("TCP"),
            QString(),
            QStringLiteral("localhost"),
            QStringLiteral("DEMO"),
            QStringLiteral("secreta"),
            QStringLiteral("1"),
            params,
            QStringLiteral("1.2;2024-01-31")};
}

inline bonus::TFrmNmVamur* mainForm()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* f = qobject_cast<bonus::TFrmNmVamur*>(w))
            return f;
    return nullptr;
}

} // namespace entrytest
