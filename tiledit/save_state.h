// What the user sees of saving: a mark after the map's name in the window
// title while there are changes that aren't saved, and, after a Save that
// failed, why, in the button bar for a few seconds.
#pragma once

#include <string>

// Whether the map holds changes that aren't in its file, as the editor
// tells once a pass from its undo history. The title follows a change.
void SetMapModified(bool modified);
// Sets the window title to the map's file name, with " *" while modified.
void ShowMapTitle();
// The editor starts: nothing modified, no notice, the title set.
void StartSaveState();

// A failed Save: "Map not saved:" and the reason, right of the buttons in
// the button bar, where nothing else is drawn. It goes away by itself.
void ShowSaveFailure(const std::string& reason);
// A save that succeeded takes a notice still shown away at once.
void ClearSaveFailure();
// Once a pass: takes the notice away when its time is up.
void UpdateSaveNotice();
// Whether a close asked for this pass ends the editor. With changes not
// saved, a close from the user only says "Not saved: close again to quit"
// where the failed save's notice goes, for as long; a second close while it
// shows ends the editor. The end of an input script ends it at once.
bool CloseConfirmed();
// Draws the notice again after the button bar was redrawn under it; callers
// hide the pointer.
void RedrawSaveNotice();

// The reason the last Save failed, kept until a Save succeeds ("" when none
// failed): a run that ends with changes not saved after a failed Save says
// so and ends with status 1, for automation that can't see the screen.
void NoteSaveResult(bool saved, const std::string& reason);
const std::string& LastSaveFailure();
