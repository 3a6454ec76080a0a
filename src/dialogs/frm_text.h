#pragma once
#include <QWidget>

#include "app/single_instance.h"

class frmText : public QWidget, public SingleInstance<frmText> {
    Q_OBJECT
public:
    frmText();
    void Event_Open();
    void Show();
};
