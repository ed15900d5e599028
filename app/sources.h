// The main source and the mix source: the codes the source commands store, the rule that
// clears a mix source clashing with the main source, the captions of the two buttons, and
// the mixer's row count by main source.
#pragma once

#include <string>

// Code stored by source command k (0..6): 1, 2, 3, 5, 6, 7, 0; -1 for other k.
int SourceCommandCode(int k);

// The mix source x after the clash rule for main source m: 0 (OFF) when x clashes, else x.
int MixSourceAfterClash(int mainSource, int mixSource);
// True when the mix-source menu greys the item of this source code for main source m.
bool MixSourceGreyed(int mainSource, int code);

// Button captions in a language: the main source (2 "BT", 5 "OPT", 6 "COAX", 7 "USB",
// every other code "Hi Level") and the mix source (0 "OFF", otherwise the same rule).
std::string MainSourceCaption(int code, int lang);
std::string MixSourceCaption(int code, int lang);

// Rows of the mixer: 2 for main sources 1, 2, 4..8, else 12.
int MixerRows(int mainSource);
