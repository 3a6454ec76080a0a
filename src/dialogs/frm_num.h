#pragma once
#include <QWidget>

#include "app/single_instance.h"

class frmNum : public QWidget, public SingleInstance<frmNum> {
    Q_OBJECT
public:
    frmNum();
    void Event_Open();
    void Show();
};
