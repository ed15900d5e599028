/*
 * Constructs and destroys the preset dialog on CDialog, and does nothing else.
 */
#include "pages/ui/win_one_mode.h"

CWinOneMode::CWinOneMode(QWidget* parent) : CDialog(parent) {}

CWinOneMode::~CWinOneMode() = default;
