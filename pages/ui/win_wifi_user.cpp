/*
 * Constructs and destroys the WiFi unit dialog on CDialog, and does nothing else.
 */
#include "pages/ui/win_wifi_user.h"

CWinWIFI_User::CWinWIFI_User(QWidget* parent) : CDialog(parent) {}

CWinWIFI_User::~CWinWIFI_User() = default;
