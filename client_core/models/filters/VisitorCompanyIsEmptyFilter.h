#pragma once

#include "porvane_client_core_export.h"

#include "models/EntityModelFilter.h"

#include <QMap>

class QCheckBox;

namespace sarvik::client::core {

// With the box checked, passes only the companies counted 0 (or not counted).
class PORVANE_CLIENT_CORE_EXPORT VisitorCompanyIsEmptyFilter : public EntityModelFilter
{
    Q_OBJECT

public:
    // counts: company id to the number of its visitors.
    VisitorCompanyIsEmptyFilter(QCheckBox* checkBox, QMap<int, int> counts, QObject* parent = nullptr);

    bool filterAcceptsEntity(const std::shared_ptr<db::Entity>& entity) override;
    bool isFilterEmpty() override;

private:
    QCheckBox* checkBox;
    QMap<int, int> counts;
};

} // namespace sarvik::client::core
