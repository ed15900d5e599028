/*
 * Builds the delay link-group dialog on CDialog; item reads give 0, showing and linking do
 * nothing, and refresh returns 1.
 */
#include "pages/ui/win_delay.h"

CWinDelay::CWinDelay(QWidget* parent) : CDialog(parent) {}

CWinDelay::~CWinDelay() = default;

int CWinDelay::GetItemValue(int) { return 0; }

void CWinDelay::ShowItemValue(int, int) {}

void CWinDelay::PropagateToLinkedChannels(int, int) {}

LRESULT CWinDelay::OnRefreshText(WPARAM, LPARAM) { return 1; }
