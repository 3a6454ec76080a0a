#pragma once
#include <QWidget>

#include "app/single_instance.h"

class specialhead : public QWidget, public SingleInstance<specialhead> {
    Q_OBJECT
public:
    specialhead();
    void Event_Open();
    void Show();
};
