#include <QComboBox>

#include "main_window/frm_kvel.h"
#include "main_window/operation_table.h"

void frmKvel::LstOperations_TextChanged() {
    const int position = LstOperations->currentIndex();
    if (position >= 0 && position < static_cast<int>(kOperations.size()) &&
        kOperations[position].action)
        kOperations[position].action();
    LstOperations->setCurrentIndex(-1);
    repaint();
}
