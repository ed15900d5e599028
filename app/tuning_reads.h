// Which full reads of the unit replace the tuning the windows held: after them, what a page
// kept of the tuning before (the EQ page's gains saved by its bypass) belongs to nothing shown.
#pragma once

// `request`: the request slot whose sequence made the read (NOTIFY_SYNC_DONE's lParam), 0 for
// a new connection's first read. `editsSent`: at that new connection the user chose to send
// the edits the unit had not taken, so the tuning stays the user's.
bool ReadReplacesTuning(int request, bool editsSent);
