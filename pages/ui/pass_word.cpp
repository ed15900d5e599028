/*
 * Defines only a constructor that passes the parent to CDialog and a default destructor.
 */
#include "pages/ui/pass_word.h"

CPassWord::CPassWord(QWidget* parent) : CDialog(parent) {}

CPassWord::~CPassWord() = default;
