#include "support/usb_road.h"

#include "printer_link/kvel_systems.h"
#include "support/private_cups.h"

bool UsbRoad::open(const QString& name) {
    if (!PrivateCups::available()) return false;
    queue_ = PrivateCups::addQueue(name, QStringLiteral("usb://Kvel/Printer?serial=4711"));
    Kvel_Systems::Current_Port = QStringLiteral("USB");
    Kvel_Systems::Printer_Name = queue_;
    return true;
}

UsbRoad::~UsbRoad() {
    if (!queue_.isEmpty()) PrivateCups::removeQueue(queue_);
}

QList<QByteArray> UsbRoad::jobs() const { return PrivateCups::capturedJobs(queue_); }

bool UsbRoad::waitForJobs(int count) const { return PrivateCups::waitForJobs(queue_, count); }
