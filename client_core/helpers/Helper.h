#pragma once

#include "porvane_client_core_export.h"

#include "sarvik/db/PendingChangeDataChangeType.h"
#include "sarvik/db/PendingChangeDataChangedParameter.h"

#include <QBitArray>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QMetaType>
#include <QPair>
#include <QString>

#include <memory>

class QLayout;

namespace sarvik::client::core {
class IMainWindow;
}

namespace sarvik::client {

// Small conversions the pages share: bit arrays, JSON texts, layouts,
// pending-change counts.
class PORVANE_CLIENT_CORE_EXPORT Helper
{
public:
    // Each changed object's (change type, changed parameter) pairs, by the
    // caller's key of the object.
    using PendingChanges =
        QMap<QString, QList<QPair<db::PendingChangeDataChangeType, db::PendingChangeDataChangedParameter>>>;

    // What became of an object shown somewhere; listeners rely on the
    // numbers (a map object: 5 placed, 1 taken away).
    enum class Status : int { Removed = 1, Added = 5 };

    Helper() = delete;

    static bool any(QBitArray bits);
    // Bit i of the array is bit (i mod 32) of the value.
    static unsigned int bitarrayToInt(QBitArray bits);
    // A size of 0 takes the smallest of 8, 16, 24 and 32 bits that holds
    // the value.
    static QBitArray intToBitArray(unsigned int value, unsigned int size);

    // Text that does not parse, or holds the other kind, gives an empty one.
    static QJsonObject getJson(QString text);
    static QJsonArray getJsonArray(QString text);
    // Compact, on one line.
    static QString jsonToString(const QJsonObject& object);
    static QString jsonToString(const QJsonArray& array);

    // Empties the layout. Its own widgets are detached, and deleted when
    // deleteWidgets is set; nested layouts go, their widgets only detached.
    static void clearLayout(QLayout* layout, bool deleteWidgets);

    // The objects with at least one change of one of the types, each counted
    // once; plug-ins count their upload categories with it.
    static int countFilteredPendingChanges(const PendingChanges& changes, QList<db::PendingChangeDataChangeType> types);

    // A warning on the main window; returns when the operator closes it.
    static void showNotImplementedNotification(core::IMainWindow& mainWindow, QString what);
};

} // namespace sarvik::client

Q_DECLARE_METATYPE(sarvik::client::Helper::Status)
