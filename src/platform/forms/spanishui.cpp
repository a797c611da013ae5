#include "spanishui.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

namespace platform::forms {

bool useSpanishInterface()
{
    // The suite's regional settings are those of Spanish as written in Colombia: comma as
    // decimal mark, point for thousands, "a. m." and "p. m.".
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Colombia));
    QCoreApplication* app = QCoreApplication::instance();
    if (!app)
        return false;
    const QString name = QString::fromLatin1(spanishTranslatorName);
    if (app->findChild<QTranslator*>(name, Qt::FindDirectChildrenOnly))
        return true;
    // The translator belongs to the application, not to a module that may be unloaded before
    // the application ends: QTranslator's code is Qt's own.
    auto* translator = new QTranslator(app);
    translator->setObjectName(name);
    if (!translator->load(QStringLiteral("qtbase_es"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return false;
    }
    return true;
}

} // namespace platform::forms
