#pragma once

// The one way a test answers the message boxes (text/ModalMessageBox.h,
// text/AsyncMessageBox.h): while it lives it takes the boxes of its kind,
// keeps every request in the order they came and answers each with a set
// button, or by a function of the request (one that chooses by the title or
// the text, or acts first: clicks in the window, reads the store). When it
// goes it puts back the handler it found, so that a test's answers nest in
// its fixture's and the fixture's answer again after them.
//
//     fixtures::MessageBoxAnswers answers(QMessageBox::Discard);     // the modal questions
//     fixtures::AsyncMessageBoxAnswers told;                         // the boxes that do not block
//     fixtures::AllMessageBoxAnswers boxes([this](const auto&) { return answer; });  // both, in one list
//     fixtures::MessageBoxAnswers real(fixtures::realBoxes);         // the real boxes, for a test that clicks one

#include "InstalledHandler.h"

#include "text/AsyncMessageBox.h"
#include "text/ModalMessageBox.h"

#include <QList>
#include <QStringList>
#include <QTextDocument>

#include <functional>
#include <optional>

namespace fixtures {

enum class TakenBoxes { Modal, Async, Both };

// Shows the real boxes while the answers live, whatever answered before.
struct RealBoxes
{
};
inline constexpr RealBoxes realBoxes{};

template <TakenBoxes Taken>
class MessageBoxAnswersOf
{
public:
    using Request = sarvik::client::ModalMessageBox::Request;
    using Answer = std::function<QMessageBox::StandardButton(const Request&)>;

    explicit MessageBoxAnswersOf(QMessageBox::StandardButton answer = QMessageBox::Ok)
        : MessageBoxAnswersOf(Answer([answer](const Request&) { return answer; }))
    {
    }
    explicit MessageBoxAnswersOf(Answer answer)
    {
        install([this, answer = std::move(answer)](const Request& request) {
            asked.append(request);
            return answer(request);
        });
    }
    explicit MessageBoxAnswersOf(RealBoxes) { install({}); }
    MessageBoxAnswersOf(const MessageBoxAnswersOf&) = delete;
    MessageBoxAnswersOf& operator=(const MessageBoxAnswersOf&) = delete;

    // Every request taken, in the order asked.
    QList<Request> asked;

    QStringList titles() const
    {
        QStringList result;
        for (const Request& request : asked)
            result << request.title;
        return result;
    }
    QStringList texts() const
    {
        QStringList result;
        for (const Request& request : asked)
            result << request.text;
        return result;
    }

    // The text as the box shows it: read as markup when the box takes it so.
    static QString shown(const Request& request)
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
    static constexpr bool takesModal = Taken != TakenBoxes::Async;
    static constexpr bool takesAsync = Taken != TakenBoxes::Modal;

    void install(const Answer& handler)
    {
        if constexpr (takesModal)
            modal.emplace(handler);
        if constexpr (takesAsync)
            async.emplace(handler);
    }

    // After the requests, which their handlers keep: gone first.
    std::optional<InstalledHandler<&sarvik::client::ModalMessageBox::setHandler>> modal;
    std::optional<InstalledHandler<&sarvik::client::AsyncMessageBox::setHandler>> async;
};

// The modal questions (ModalMessageBox).
using MessageBoxAnswers = MessageBoxAnswersOf<TakenBoxes::Modal>;
// The boxes that do not block (AsyncMessageBox).
using AsyncMessageBoxAnswers = MessageBoxAnswersOf<TakenBoxes::Async>;
// Both, in one list: for a test that reads what it was told however it came.
using AllMessageBoxAnswers = MessageBoxAnswersOf<TakenBoxes::Both>;

} // namespace fixtures
