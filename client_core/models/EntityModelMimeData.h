#pragma once

#include "porvane_client_core_export.h"

#include <QList>
#include <QMimeData>
#include <QString>

namespace sarvik::client::core {

// The drag payload of EntityModel rows: entries joined by ";", an entity as
// "E:<type>:<id>", an aux row as "A:<id>:<texts joined by |>". A backslash
// escapes ";", ":", "|" and itself inside the texts.
//
// Only a payload that this program made is read: a drop from another
// program, or one that does not parse, gives nothing.
class PORVANE_CLIENT_CORE_EXPORT EntityModelMimeData : public QMimeData
{
    Q_OBJECT

public:
    struct Entry
    {
        bool isEntity = false;
        int entityType = 0;
        int id = 0;
        QList<QString> texts;
    };

    static QString mimeType();

    void appendEntity(int entityType, int id);
    void appendAuxItem(int id, const QList<QString>& texts);

    // The entries in payload order; empty when the data is foreign or malformed.
    static QList<Entry> read(const QMimeData* mime);
    static QList<Entry> parse(const QString& payload, bool* ok = nullptr);

private:
    void appendEntry(const QString& entry);
};

} // namespace sarvik::client::core
