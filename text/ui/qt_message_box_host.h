// The message-box host of the window half: a QMessageBox on the UI thread, modal, with
// buttons in the language of the request and the caller's text shown as plain text.
#pragma once

#include "platform/message_box_host.h"

class QtMessageBoxHost : public MessageBoxHost {
public:
    // From another thread the box is run on the UI thread while the caller waits; a closing
    // message bridge answers 0 at once.
    int Show(const MessageBoxRequest& request) override;
};

// Shows one box on the calling thread, which must be the UI thread.
int RunMessageBox(const MessageBoxRequest& request);

// True while a box asked for from another thread is up: the link reporting on its own, not
// an answer to what the user just did. The activation such a box takes from the window the
// user works in is no leaving of that window. UI thread only.
bool UnaskedBoxShowing();

// Installs the host for the rest of the program (first call on the UI thread).
void InstallQtMessageBoxHost();
