/*
 * Defines only a constructor that passes the parent to CDialog and a default destructor.
 */
#include "pages/ui/default_set.h"

CDefaultSet::CDefaultSet(QWidget* parent) : CDialog(parent) {}

CDefaultSet::~CDefaultSet() = default;
