#pragma once

#include <QCoreApplication>

#include <memory>

class QWidget;

namespace sarvik::common {
struct WorktimeReportParams;
}

namespace sarvik::db {
class SavedFilter;
}

namespace sarvik::client {

class EntityManager;
class SaveReportWidget;
class Validator;

namespace core {
class IAuthContext;
}

// The report dialog's checks before saved reports are stored: names used
// twice, the edited report's name, and whether the operators a shared
// report goes to read fewer of its users than the one saving it. Each one
// that fails has told the operator why. Its texts are the dialog's and
// translate in the dialog's context.
class SavedReportChecks
{
    Q_DECLARE_TR_FUNCTIONS(sarvik::client::ReportDialog)

public:
    struct Services
    {
        // Parents the questions.
        QWidget* dialog;
        // The working saved reports.
        std::shared_ptr<EntityManager> entityManager;
        std::shared_ptr<core::IAuthContext> authContext;
        // The edited report's name and the groups it is shared with.
        SaveReportWidget* saveWidget;
        // The dialog's, which shows the name's error.
        Validator* validator;
    };

    explicit SavedReportChecks(Services services);

    // No two saved reports of the working entity manager share a name.
    bool namesUnique() const;
    // The edited report's name is free and 1 to 100 characters long.
    bool editedNameValid(const std::shared_ptr<db::SavedFilter>& edited);
    // The report's parameters, as the dialog builds them; true also when the
    // operator goes on after the question.
    bool othersSeeEnough(const common::WorktimeReportParams& params);

private:
    QStringList duplicateNames() const;

    const Services services;
};

} // namespace sarvik::client
