#pragma once
#include <QWidget>

#include "app/single_instance.h"

class frmGraphics : public QWidget, public SingleInstance<frmGraphics> {
    Q_OBJECT
public:
    frmGraphics();
    void Event_Open();
    void Show();
};
