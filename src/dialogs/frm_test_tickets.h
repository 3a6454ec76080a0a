#pragma once
#include <QWidget>

#include "app/single_instance.h"

class FrmTestTickets : public QWidget, public SingleInstance<FrmTestTickets> {
    Q_OBJECT
public:
    FrmTestTickets();
    void Event_Open();
    void Show();
};
