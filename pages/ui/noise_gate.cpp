/*
 * Defines only a constructor that passes the parent to CDialog and a default destructor.
 */
#include "pages/ui/noise_gate.h"

CNoise_Gate::CNoise_Gate(QWidget* parent) : CDialog(parent) {}

CNoise_Gate::~CNoise_Gate() = default;
