/*
 * Holds one release note as a plain value that compares field by field and, being a declared Qt
 * meta type, can be carried in a QVariant.
 */
#pragma once

#include <QDate>
#include <QMetaType>
#include <QString>

#include <tuple>

namespace sarvik::common {

// One release note of the software-upgrade page.
struct ReleaseNote
{
    QString version_; // shown with the date
    qint32 number_ = 0; // sort key
    QString description_;
    QDate releaseDate_;
    bool newControllerFirmware_ = false;
    bool newTerminalFirmware_ = false;
    bool worktimeChange_ = false;

    // Both ties must list the same fields in the same order; a field added to the struct has to go
    // into both, or notes that differ only there compare equal.
    bool operator==(const ReleaseNote& other) const
    {
        return std::tie(version_, number_, description_, releaseDate_, newControllerFirmware_, newTerminalFirmware_,
                        worktimeChange_)
            == std::tie(other.version_, other.number_, other.description_, other.releaseDate_,
                        other.newControllerFirmware_, other.newTerminalFirmware_, other.worktimeChange_);
    }
    bool operator!=(const ReleaseNote& other) const { return !(*this == other); }
};

} // namespace sarvik::common

Q_DECLARE_METATYPE(sarvik::common::ReleaseNote)
