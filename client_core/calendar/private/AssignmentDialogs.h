#pragma once

#include "calendar/AssignmentManager.h"
#include "helpers/DialogOpener.h"

#include <functional>

namespace sarvik::client {

// Opens and runs the assignment manager's dialogs and tells the operator
// what an operation could not do. A dialog that nothing is bound to is told
// to the operator, and the operation is abandoned.
class AssignmentDialogs
{
public:
    explicit AssignmentDialogs(QWidget* parentWidget) : parentWidget(parentWidget) {}

    // Opens the dialog of I; false when nothing is bound to it.
    template <typename I, typename Arguments, typename Callback>
    bool open(QObject* parent, Arguments args, Callback callback) const
    {
        if (DialogOpener::open<I>(parent, std::move(args), std::function<void(I*)>(std::move(callback))))
            return true;
        tellUnbound();
        return false;
    }
    // Titles and runs a dialog modally; true when it was accepted.
    static bool run(common::IDialogBase* dialog, const QString& title);

    void tellUnbound() const;
    void tellDayOffRefused(bool nothingLeft) const;
    // Reason -> user-days left out for it; nothing when none was.
    void tellSkipped(const QMap<QString, int>& skipped) const;

private:
    QWidget* parentWidget;
};

} // namespace sarvik::client
