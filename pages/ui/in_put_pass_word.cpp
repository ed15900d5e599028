/*
 * Defines only a constructor that passes the parent to CDialog and a default destructor.
 */
#include "pages/ui/in_put_pass_word.h"

CInPutPassWord::CInPutPassWord(QWidget* parent) : CDialog(parent) {}

CInPutPassWord::~CInPutPassWord() = default;
