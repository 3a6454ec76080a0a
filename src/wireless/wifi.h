#pragma once
#include <QWidget>

#include "app/single_instance.h"

class wifi : public QWidget, public SingleInstance<wifi> {
    Q_OBJECT
public:
    wifi();
    void Event_Open();
    void Show();
};
