/*
 * Builds the crossover link-group dialog on CDialog; item reads give 0, refresh returns 1, and the
 * other methods do nothing.
 */
#include "pages/ui/win_hl.h"

CWinHL::CWinHL(QWidget* parent) : CDialog(parent) {}

CWinHL::~CWinHL() = default;

int CWinHL::GetItemValue(int) { return 0; }

void CWinHL::ShowItemValue(int, int) {}

void CWinHL::PropagateToLinkedChannels(int, int) {}

LRESULT CWinHL::OnRefreshText(WPARAM, LPARAM) { return 1; }
