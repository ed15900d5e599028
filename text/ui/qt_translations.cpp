/*
 * Keeps at most one Qt base translator installed, replacing it only when the language changes. Two
 * file-level globals hold the installed translator and its language.
 */
#include "text/ui/qt_translations.h"

#include "text/lang_text.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

namespace {

QTranslator* g_installed = nullptr;  // owned by the application object
int g_installedLang = LANG_EN;

// Only the two Chinese languages have a catalog; null means no translator is needed.
const char* CatalogOf(int lang)
{
    switch (lang) {
    case LANG_ZH_CN:
        return "qtbase_zh_CN";
    case LANG_ZH_TW:
        return "qtbase_zh_TW";
    default:
        return nullptr;
    }
}

}  // namespace

bool UseQtTranslations(int lang)
{
    // Without an application object no translator can be installed.
    if (!QCoreApplication::instance())
        return false;
    if (g_installed && lang == g_installedLang)
        return true;
    if (g_installed) {
        QCoreApplication::removeTranslator(g_installed);
        delete g_installed;
        g_installed = nullptr;
    }
    // Reset first, so a failed load below leaves nothing installed and the state recorded as
    // English.
    g_installedLang = LANG_EN;
    const char* catalog = CatalogOf(lang);
    if (!catalog)
        return true;
    auto* translator = new QTranslator(QCoreApplication::instance());
    if (!translator->load(QString::fromLatin1(catalog), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return false;
    }
    QCoreApplication::installTranslator(translator);
    g_installed = translator;
    g_installedLang = lang;
    return true;
}
