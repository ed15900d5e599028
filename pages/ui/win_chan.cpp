/*
 * Defines the channel page's methods: GetItemValue yields 0 and OnSelectChannel yields 1 for any
 * input, and the others do nothing.
 */
#include "pages/ui/win_chan.h"

CWinChan::CWinChan(QWidget* parent) : CDialog(parent) {}

CWinChan::~CWinChan() = default;

int CWinChan::GetItemValue(int) { return 0; }

void CWinChan::ShowItemValue(int, int) {}

LRESULT CWinChan::OnSelectChannel(WPARAM, LPARAM) { return 1; }

void CWinChan::RefreshText(int) {}

void CWinChan::DrawControls(CDC*) {}
