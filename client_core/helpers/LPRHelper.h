#pragma once

#include "porvane_client_core_export.h"

#include <QModelIndex>
#include <QString>
#include <QVariant>

#include <optional>

namespace sarvik::client {

// The warning a table shows when a plate or container text that was read
// differs from the one expected.
class PORVANE_CLIENT_CORE_EXPORT LPRHelper
{
public:
    // Empty when either text is empty or both read the same once upper case
    // and without dashes and spaces; otherwise "<prefix> - " and what was read.
    static QVariant getLicensePlateWarning(const QString& prefix, const QString& expected, const QString& recognized);
    // An absent text counts as empty.
    static QVariant getLicensePlateWarning(const QString& prefix, const std::optional<QString>& expected,
                                           const std::optional<QString>& recognized);
    // The cell's column header is the prefix.
    static QVariant getLicensePlateWarning(const QModelIndex& index, const QString& expected,
                                           const QString& recognized);
    static QVariant getLicensePlateWarning(const QModelIndex& index, const std::optional<QString>& expected,
                                           const std::optional<QString>& recognized);
    static QString getPrefixFromIndex(const QModelIndex& index);
};

} // namespace sarvik::client
