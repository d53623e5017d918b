#pragma once

// The main window's welcome question about the manual
// (MainWindow::setManualQuestion), the program's tests' one way of answering
// it: while this lives it is declined and not to be asked again, or answered
// by a function of the question; the text of each asked is kept, and the
// question found is put back when this goes.
//
//     fixtures::ManualAnswers manual;                                     // declined
//     QCOMPARE(manual.asked.size(), 1);

#include "InstalledHandler.h"

#include "mainwindow/MainWindow.h"

#include <QStringList>

namespace fixtures {

class ManualAnswers
{
public:
    using Question = sarvik::client::MainWindow::ManualQuestion;

    explicit ManualAnswers(sarvik::client::MainWindow::ManualAnswer answer = {false, true})
        : ManualAnswers(Question([answer](QWidget*, const QString&, const QString&, const QString&, const QString&,
                                          const QString&) { return answer; }))
    {
    }
    explicit ManualAnswers(Question question)
        : installed([this, question = std::move(question)](QWidget* parent, const QString& title, const QString& text,
                                                           const QString& goToManual, const QString& ok,
                                                           const QString& doNotShowAgain) {
              asked << text;
              return question(parent, title, text, goToManual, ok, doNotShowAgain);
          })
    {
    }
    ManualAnswers(const ManualAnswers&) = delete;
    ManualAnswers& operator=(const ManualAnswers&) = delete;

    // The text of each question asked, in order.
    QStringList asked;

private:
    InstalledHandler<&sarvik::client::MainWindow::setManualQuestion> installed;
};

} // namespace fixtures
