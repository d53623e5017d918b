#pragma once

#include <QMetaType>
#include <QPair>
#include <QString>
#include <QVector>

namespace sarvik::common {

// Header entries of the access map that an export covers: (entity id, entity
// type name) pairs in the order of the checked entities.
class AccessMapHeaders
{
public:
    using Entry = QPair<int, QString>;

    void setHeaders(const QVector<Entry>& entries) { headers = entries; }
    const QVector<Entry>& getHeaders() const { return headers; }

    bool operator==(const AccessMapHeaders& other) const { return headers == other.headers; }
    bool operator!=(const AccessMapHeaders& other) const { return !(*this == other); }

private:
    QVector<Entry> headers;
};

} // namespace sarvik::common

Q_DECLARE_METATYPE(sarvik::common::AccessMapHeaders)
