#pragma once

#include "text/AsyncMessageBox.h"

#include <QList>
#include <QStringList>

namespace fixtures {

// Takes every non-blocking message box while it lives: keeps what was shown
// and answers questions with a set button.
class AsyncMessageBoxAnswers
{
public:
    explicit AsyncMessageBoxAnswers(QMessageBox::StandardButton answer = QMessageBox::Ok)
    {
        previous = sarvik::client::AsyncMessageBox::setHandler(
            [this, answer](const sarvik::client::AsyncMessageBox::Request& request) {
                shown.append(request);
                return answer;
            });
    }
    ~AsyncMessageBoxAnswers() { sarvik::client::AsyncMessageBox::setHandler(std::move(previous)); }
    AsyncMessageBoxAnswers(const AsyncMessageBoxAnswers&) = delete;
    AsyncMessageBoxAnswers& operator=(const AsyncMessageBoxAnswers&) = delete;

    QList<sarvik::client::AsyncMessageBox::Request> shown;

    QStringList titles() const
    {
        QStringList result;
        for (const auto& request : shown)
            result << request.title;
        return result;
    }

private:
    sarvik::client::AsyncMessageBox::Handler previous;
};

} // namespace fixtures
