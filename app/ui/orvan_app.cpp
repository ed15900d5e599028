/*
 * Runs the main window modally on the stack, so the program lives as long as it does, and
 * registers the font-face substitutions from the FontSubstitutes table with Qt.
 */
#include "app/ui/orvan_app.h"

#include "app/font_substitutes.h"
#include "app/ui/orvan_dlg.h"

#include <QFont>
#include <QStringList>

COrvanApp theApp;

COrvanApp::COrvanApp() = default;
COrvanApp::~COrvanApp() = default;

BOOL COrvanApp::InitInstance()
{
    InstallFontSubstitutions();
    COrvanDlg dlg;
    m_pMainWnd = &dlg;
    dlg.DoModal();
    // Cleared before dlg leaves scope, so m_pMainWnd never points at a destroyed window.
    m_pMainWnd = nullptr;
    return FALSE;
}

void InstallFontSubstitutions()
{
    for (const FontSubstitute& f : FontSubstitutes()) {
        QStringList faces;
        // Empty substitute names are skipped and never passed to Qt.
        for (std::string_view s : f.substitutes)
            if (!s.empty())
                faces << QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
        QFont::insertSubstitutions(QString::fromUtf8(f.face.data(), static_cast<qsizetype>(f.face.size())), faces);
    }
}
