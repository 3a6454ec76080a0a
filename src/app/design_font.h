#pragma once
// Window designs give font sizes in points of a 72-dpi screen, where a point is a pixel; Qt's
// points are larger on a 96-dpi screen, so captions would overflow their controls.
#include <QApplication>
#include <QFont>

// The system font at `points` design points (0: the system size), bold or not.
inline QFont design_font(int points, bool bold = false) {
    QFont f = QApplication::font();
    if (points > 0) f.setPixelSize(points);
    f.setBold(bold);
    return f;
}
