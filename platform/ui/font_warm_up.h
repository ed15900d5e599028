// The font configuration loaded on a thread of its own at start-up.
//
// Reading the system's font configuration (its XML files and font caches) is the largest
// single cost before the first text is drawn. StartFontWarmUp() starts it on a worker thread
// first thing in main(), so that it runs while the application and the main window's pages
// are built; FinishFontWarmUp() waits for it and is called just before the first text is
// measured (and again, harmlessly, before the program ends). The toolkit then finds the
// configuration loaded. Both are for the UI thread; each is a no-op when there is nothing
// to do.
#pragma once

void StartFontWarmUp();
void FinishFontWarmUp();
