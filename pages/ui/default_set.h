// The boot default source (mode 0) or the master-source attenuation (mode 1). Modal.
#pragma once

#include "platform/ui/dialog.h"

#include <string>

class CDefaultSet : public CDialog {
    Q_OBJECT
public:
    explicit CDefaultSet(QWidget* parent = nullptr);
    ~CDefaultSet() override;

    int m_nMode = 0;
    std::string m_strTitle;
};
