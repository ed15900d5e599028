// The device password prompt. Modal.
#pragma once

#include "platform/ui/dialog.h"

#include <string>

class CPassWord : public CDialog {
    Q_OBJECT
public:
    explicit CPassWord(QWidget* parent = nullptr);
    ~CPassWord() override;

};
