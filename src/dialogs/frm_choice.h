#pragma once
#include <QWidget>

#include "app/single_instance.h"

class frmChoice : public QWidget, public SingleInstance<frmChoice> {
    Q_OBJECT
public:
    frmChoice();
    void Event_Open();
    void Show();
};
