#pragma once

#include "reports/IReportProvider.h"

namespace sarvik::client {

class ReportDialog;

// The report dialog's three parameter columns. Each listed parameter
// provider goes to the end of the column it prefers; one shown before and no
// longer listed is deleted later; the changes of one new to the dialog
// write the selected report back.
class ReportParamArea
{
public:
    explicit ReportParamArea(ReportDialog& dialog);

    void place(const IReportProvider::ParamProviders& listed);

private:
    ReportDialog& d;
};

} // namespace sarvik::client
