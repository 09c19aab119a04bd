// The overview: the map drawn at half size in the map view, or at a quarter
// when it doesn't fit there at half, around the place the view shows. The
// cell under the pointer is outlined; a left click there shows that place in
// the normal view again. "O" shows and hides it.
#pragma once

constexpr int kOverviewHalf = 2;     // map pixels to an overview pixel
constexpr int kOverviewQuarter = 4;

void ToggleOverview();
bool OverviewShown();
// The scale the overview uses for the map: half when the whole map fits the
// map view at half its size, else a quarter.
int OverviewScale();
// Draws the overview into the map view; called by DrawMapView under its
// clip rectangle.
void DrawOverview();
// Once a pass while it is shown, in place of painting: follows the pointer
// and jumps the view on a click.
void WorkOverview();
// The editor starts with the normal view.
void ResetOverview();
