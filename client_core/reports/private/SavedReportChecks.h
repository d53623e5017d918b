#pragma once

#include <QCoreApplication>

namespace sarvik::client {

class ReportDialog;

// The report dialog's checks before saved reports are stored: names used
// twice, the edited report's name, and whether the operators a shared
// report goes to read fewer of its users than the one saving it. Each one
// that fails has told the operator why. Its texts are the dialog's and
// translate in the dialog's context.
class SavedReportChecks
{
    Q_DECLARE_TR_FUNCTIONS(sarvik::client::ReportDialog)

public:
    explicit SavedReportChecks(ReportDialog& dialog);

    // No two saved reports of the working entity manager share a name.
    bool namesUnique() const;
    // The edited report's name is free and 1 to 100 characters long.
    bool editedNameValid();
    // True also when the operator goes on after the question.
    bool othersSeeEnough();

private:
    QStringList duplicateNames() const;

    ReportDialog& d;
};

} // namespace sarvik::client
