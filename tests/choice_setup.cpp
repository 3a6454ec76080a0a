/*
 * Opens the dialog by selecting row 10 plus the entry's index in the main window's operation list,
 * after checking that the row's caption matches. It enables the list first and returns the single
 * dialog window.
 */
#include "choice_setup.h"

#include <gtest/gtest.h>

#include <QComboBox>

#include "main_window/frm_kvel.h"

frmChoice* set_up_choice(ChoiceEntry entry) {
    static const char* const kRows[] = {"Enable Return Status", "Enable QKL Commands (HP)",
                                        "Ethernet Enabled"};
    const int row = 10 + static_cast<int>(entry);
    QComboBox* list = frmKvel::instance()->LstOperations;
    EXPECT_EQ(list->itemText(row), QString::fromLatin1(kRows[static_cast<int>(entry)]));
    list->setEnabled(true);
    list->setCurrentIndex(row);  // the dispatcher runs and returns the list to no selection
    return frmChoice::instance();
}
