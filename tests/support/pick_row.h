#pragma once
// Picks a row of a combo box the way the operator does: open its list, move to the row, press
// Return. The box raises its pick signal (activated) as for a click in the list.
class QComboBox;

void pick_row(QComboBox* box, int row);
