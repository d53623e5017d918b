#pragma once

#include "calendar/WorkShiftCellData.h"

#include <QIcon>
#include <QString>

namespace sarvik::client {

struct WorkShiftCell
{
    // What a readable cell shows: its text, its picture and whether it is
    // shaded as a rest day. Derived from the content when the table is
    // updated or refreshed, so that a repaint only reads it.
    struct Shown
    {
        QString display;
        QIcon decoration;
        bool restDay = false;
    };

    bool restDay = false;
    WorkShiftCellData content;
    Shown shown;
};

} // namespace sarvik::client
