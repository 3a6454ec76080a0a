#include <QComboBox>

#include "main_window/frm_kvel.h"
#include "main_window/operation_table.h"

// Runs the chosen row's operation, then returns the list to no selection. Resetting the
// selection raises this handler again; that nested run finds no row and only repeats the
// tail, where the list is already at no selection (QComboBox must not be reset again from
// inside its own change signal).
void frmKvel::LstOperations_TextChanged() {
    const int position = LstOperations->currentIndex();
    if (position >= 0 && position < static_cast<int>(kOperations.size()))
        kOperations[position].action();
    if (LstOperations->currentIndex() != -1) LstOperations->setCurrentIndex(-1);
    repaint();
}
