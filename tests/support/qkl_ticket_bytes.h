#pragma once
// The QKL test tickets as the printer must receive them, one copy each; "#" stands for the copy
// number.
#include <QByteArray>

const QByteArray& standard_ticket();
const QByteArray& noline_ticket();
const QByteArray& newline_ticket();
const QByteArray& pelkora_ticket();

// `copies` copies of `oneCopy`, numbered from 1: one job of a QKL ticket.
QByteArray ticket_copies(const QByteArray& oneCopy, int copies);
