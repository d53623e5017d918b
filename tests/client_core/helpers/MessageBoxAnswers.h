#pragma once

#include "text/ModalMessageBox.h"

#include <QList>
#include <QTextDocument>

namespace fixtures {

// Answers every modal message box with a set button while it lives, and
// keeps what was asked.
class MessageBoxAnswers
{
public:
    explicit MessageBoxAnswers(QMessageBox::StandardButton answer)
    {
        previous = sarvik::client::ModalMessageBox::setHandler(
            [this, answer](const sarvik::client::ModalMessageBox::Request& request) {
                asked.append(request);
                return answer;
            });
    }
    ~MessageBoxAnswers() { sarvik::client::ModalMessageBox::setHandler(std::move(previous)); }
    MessageBoxAnswers(const MessageBoxAnswers&) = delete;
    MessageBoxAnswers& operator=(const MessageBoxAnswers&) = delete;

    QList<sarvik::client::ModalMessageBox::Request> asked;

    // The text as the box shows it: read as markup when the box takes it so.
    static QString shown(const sarvik::client::ModalMessageBox::Request& request)
    {
        const bool rich = request.textFormat == Qt::RichText
            || (request.textFormat == Qt::AutoText && Qt::mightBeRichText(request.text));
        if (!rich)
            return request.text;
        QTextDocument document;
        document.setHtml(request.text);
        return document.toPlainText();
    }

private:
    sarvik::client::ModalMessageBox::Handler previous;
};

} // namespace fixtures
