#pragma once

namespace platform::forms {

// The suite speaks Spanish whatever the desktop's language: Qt's own texts (standard buttons,
// file and print dialogs) from Qt's Spanish translations, and the widgets' locale (calendars,
// spin boxes) Spanish. Numbers and dates the suite writes itself keep coming from FormatSettings.
//
// Needs the QApplication. Safe to call more than once and from more than one piece of code in one
// process (the menu program and each module it starts): the translations are installed once, by
// whoever comes first, on a translator named spanishTranslatorName() owned by the application.
// Gives whether Qt's Spanish translations were found and are installed; the locale is set either
// way.
bool useSpanishInterface();

// The object name of the translator useSpanishInterface installs.
inline constexpr const char* spanishTranslatorName = "talvex-qtbase-es";

} // namespace platform::forms
