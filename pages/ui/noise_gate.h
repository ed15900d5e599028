// The noise-gate threshold. Modal.
#pragma once

#include "platform/ui/dialog.h"

#include <string>

// Declares only a constructor with an optional parent and a destructor; it holds no fields.
class CNoise_Gate : public CDialog {
    Q_OBJECT
public:
    explicit CNoise_Gate(QWidget* parent = nullptr);
    ~CNoise_Gate() override;

};
