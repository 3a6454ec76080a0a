/*
 * Drives a combo box through its popup list and a Return key press, so the pick arrives through
 * the list view.
 */
#include "support/pick_row.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QTest>

void pick_row(QComboBox* box, int row) {
    box->showPopup();
    QAbstractItemView* view = box->view();
    view->setCurrentIndex(box->model()->index(row, box->modelColumn()));
    QTest::keyClick(view, Qt::Key_Return);
}
