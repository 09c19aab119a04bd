// The map made larger or smaller in the editor, "R": the arrow keys change
// the new width (left, right) and height (up, down) by a cell, by ten with
// Shift; Tab chooses the side or corner the cells are held at (the top left
// first); an outline over the map view shows the new size where it will
// lie. Enter resizes, one step of undo; Esc or "R" again leaves the size.
#pragma once

// False when the window was closed meanwhile.
bool ResizeInEditor();

// The map takes a new size, its cells held at the anchor (an index into
// the anchors Tab goes through): one step of undo, the view redrawn.
void ApplyResize(int width, int height, int anchor);
