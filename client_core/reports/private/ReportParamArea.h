#pragma once

#include "reports/IReportProvider.h"
#include "reports/params/ReportParamCategories.h"

#include <QMap>

#include <array>
#include <functional>

class QObject;
class QVBoxLayout;

namespace sarvik::client {

// The report dialog's three parameter columns. Each listed parameter
// provider goes to the end of the column it prefers; one shown before and no
// longer listed is deleted later; the changes of one new to the dialog go to
// filterUpdated.
class ReportParamArea
{
public:
    using Placed = QMap<ReportParamCategories, IReportParamProvider*>;

    struct Services
    {
        // Left to right.
        std::array<QVBoxLayout*, 3> columns;
        // Ends the connections to filterUpdated.
        QObject* dialog;
        std::function<void()> filterUpdated;
    };

    explicit ReportParamArea(Services services);

    // The placed providers, by category, become the listed ones.
    void place(const IReportProvider::ParamProviders& listed, Placed& placed);

private:
    const Services services;
};

} // namespace sarvik::client
