#include "helpers/ReaderModeHelper.h"

namespace sarvik::client {

QList<db::ReaderMode> ReaderModeHelper::getAllReaderModeValues()
{
    QList<db::ReaderMode> modes;
    for (const db::ReaderMode mode : db::getAllReaderModeValues()) {
        if (!isActivityCodeMode(mode))
            modes << mode;
    }
    return modes;
}

bool ReaderModeHelper::isActivityCodeMode(db::ReaderMode mode)
{
    return mode == db::ReaderMode::ActivityCodeCard || mode == db::ReaderMode::ActivityCodeCardPin;
}

} // namespace sarvik::client
