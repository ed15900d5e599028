/*
 * Defines only a constructor that passes the parent to CDialog and a default destructor.
 */
#include "pages/ui/route.h"

CRoute::CRoute(QWidget* parent) : CDialog(parent) {}

CRoute::~CRoute() = default;
