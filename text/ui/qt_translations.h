// Qt's own words in the language of the program: the columns, questions and buttons that the
// file dialogs and Qt's other standard windows bring with them.
#pragma once

// Installs Qt's translations of a language (LANG_*), in place of those of the language
// before; English needs none. Call on the UI thread, at start and after each language
// switch. False when the translations of the language could not be loaded: Qt then speaks
// English.
bool UseQtTranslations(int lang);
