/*
 * Builds the EQ page on CDialog; SelectChannel only records the channel, item reads give 0, and
 * the other methods do nothing.
 */
#include "pages/ui/win_eq.h"

CWin_EQ::CWin_EQ(QWidget* parent) : CDialog(parent) {}

CWin_EQ::~CWin_EQ() = default;

int CWin_EQ::GetItemValue(int) { return 0; }

void CWin_EQ::ShowItemValue(int, int, int) {}

void CWin_EQ::SelectChannel(int channel) { m_nChannel = channel; }

void CWin_EQ::RefreshText(int) {}

void CWin_EQ::DrawControls(CDC*) {}
