// The application: runs the main window modally; when it ends, the program ends.
#pragma once

#include "platform/win_types.h"

class COrvanDlg;

class COrvanApp {
public:
    COrvanApp();
    ~COrvanApp();

    // Builds the main window on its own stack and runs it; returns FALSE when it ended,
    // which is the program's exit code.
    BOOL InitInstance();

    // The main window while it runs; null otherwise.
    COrvanDlg* m_pMainWnd = nullptr;
};

extern COrvanApp theApp;

// Maps the Windows font faces the windows name to the faces installed here.
void InstallFontSubstitutions();
