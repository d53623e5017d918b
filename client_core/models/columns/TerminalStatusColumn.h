#pragma once

#include "models/EntityModelColumn.h"

namespace sarvik::client::core {

// The warnings of a worktime terminal, for the info button beside its row;
// the column shows no text of its own.
class PORVANE_CLIENT_CORE_EXPORT TerminalStatusColumn : public EntityModelColumn
{
    Q_OBJECT

public:
    TerminalStatusColumn(const QString& header, const QString& systemPasswordHash, QObject* parent = nullptr);

    QVariant data(std::shared_ptr<db::Entity> entity, int role) override;
    bool isSortable() const override;

private:
    QString systemPasswordHash;
};

} // namespace sarvik::client::core
