#pragma once
#include <QWidget>

#include "app/single_instance.h"

class frmEth : public QWidget, public SingleInstance<frmEth> {
    Q_OBJECT
public:
    frmEth();
    void Event_Open();
    void Show();
};
