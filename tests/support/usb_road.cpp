/*
 * Creates a capture queue for the USB road and points the link's port, serial number and printer
 * name at it. jobs() reads back that queue's captures, and the destructor removes the queue.
 */
#include "support/usb_road.h"

#include <gtest/gtest.h>

#include "printer_link/kvel_systems.h"
#include "support/private_cups.h"

bool UsbRoad::open(const QString& name, const QString& serial) {
    if (!PrivateCups::available()) return false;
    // An empty serial becomes "T" plus the name, so the default gives "Tusb". The same value goes
    // into the device URI and into Serial_Number.
    const QString number = serial.isEmpty() ? QStringLiteral("T") + name : serial;
    queue_ = PrivateCups::addQueue(name, QStringLiteral("usb://Kvel/QK46?serial=") + number);
    Kvel_Systems::Current_Port = QStringLiteral("USB");
    Kvel_Systems::Serial_Number = number;
    Kvel_Systems::Printer_Name = queue_;
    return true;
}

UsbRoad::~UsbRoad() {
    // An object that was never opened, or was opened with no server, has no queue to remove.
    if (!queue_.isEmpty()) PrivateCups::removeQueue(queue_);
}

QList<QByteArray> UsbRoad::jobs() const { return PrivateCups::capturedJobs(queue_); }

QList<QByteArray> UsbRoad::jobs(int count) const {
    // A timeout is recorded as a failure, but whatever jobs did arrive are still returned.
    if (!waitForJobs(count)) ADD_FAILURE() << "fewer than " << count << " jobs reached the queue";
    return jobs();
}

bool UsbRoad::waitForJobs(int count, int timeoutMs) const {
    return PrivateCups::waitForJobs(queue_, count, timeoutMs);
}
