// Where message boxes come from. The window half installs a host that shows a real box on
// the UI thread; tests install one that records the box and answers from a script.
#pragma once

#include "platform/win_types.h"

#include <string>

struct MessageBoxRequest {
    HWND owner = 0;
    std::string text;     // UTF-8
    std::string caption;  // UTF-8; never empty by the time a host sees it
    UINT type = MB_OK;    // MB_* buttons and icon
    int languageId = LANGID_EN_US;
};

class MessageBoxHost {
public:
    virtual ~MessageBoxHost() = default;
    // Shows the box and returns the button pressed (IDOK, IDYES, ...). Any thread may call;
    // a host that must run the box elsewhere blocks the caller until it is answered, and
    // returns 0 at once when the message bridge closes.
    virtual int Show(const MessageBoxRequest& request) = 0;
};

void SetMessageBoxHost(MessageBoxHost* host);
// Without a host, a box is not shown: it takes the answer that changes nothing (IDNO or
// IDCANCEL where it has that button, IDABORT for abort/retry/ignore, else IDOK) and writes
// one line with its caption and text to standard error.
int ShowMessageBox(const MessageBoxRequest& request);
