#include "pages/ui/win_in_vol.h"

CWin_InVOL::CWin_InVOL(QWidget* parent) : CDialog(parent) {}

CWin_InVOL::~CWin_InVOL() = default;
