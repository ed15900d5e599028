// The input mixer: how much of each input reaches every output, for the current main source. Modal.
#pragma once

#include "platform/ui/dialog.h"

#include <string>

class CRoute : public CDialog {
    Q_OBJECT
public:
    explicit CRoute(QWidget* parent = nullptr);
    ~CRoute() override;

    int m_nRows = 12;     // rows shown: 2 or 12 by the main source
    int m_nFirstRow = 0;
};
