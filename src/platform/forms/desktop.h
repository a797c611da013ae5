#pragma once

#include <QString>

#include <functional>

namespace platform::forms {

enum class Apertura
{
    Abierto,       // the desktop opened it
    SinAplicacion, // no program for it, or no xdg-open at all
    Fallo,         // not an existing file given by its full path, or the program failed
};

// Opens a document with the desktop's program for it (xdg-open). Only an existing regular file
// named by an absolute path is handed on, as the one argument of xdg-open, never through a
// shell. xdg-open is waited for at most 10 seconds: one that is still running then has started a
// program that keeps it (a viewer in the foreground), which is left to run, and counts as opened.
// xdg-open that cannot start for lack of processes or descriptors raises EOutOfResources.
Apertura openDocument(const QString& absolutePath);

// Replaces the launch for tests: the opener gets the checked path and gives the result.
using DocumentOpener = std::function<Apertura(const QString& absolutePath)>;
// Installs an opener (empty: xdg-open again) and gives back the one it replaces.
DocumentOpener setDocumentOpener(DocumentOpener opener);

} // namespace platform::forms
