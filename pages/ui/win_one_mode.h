// The presets on the unit: listed, recalled, named and deleted. Modal.
#pragma once

#include "platform/ui/dialog.h"

#include <string>

class CWinOneMode : public CDialog {
    Q_OBJECT
public:
    explicit CWinOneMode(QWidget* parent = nullptr);
    ~CWinOneMode() override;

    std::string m_strTitle;
};
