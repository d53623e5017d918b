/*
 * Swaps in its own Qt message handler and category filter, and puts the former ones back on
 * destruction. Both are plain functions without an object, so what they record lives in one
 * process-wide Capture, and the searches work on a copy of its list.
 */
#include "LogCapture.h"

#include <QLoggingCategory>
#include <QRegularExpression>

#include <mutex>

namespace {

struct Capture
{
    std::mutex mutex;
    QList<QPair<QtMsgType, QString>> messages;
    QtMessageHandler previous = nullptr;
    QLoggingCategory::CategoryFilter previousFilter = nullptr;
};

Capture& capture()
{
    static Capture instance;
    return instance;
}

void record(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    QtMessageHandler previous = nullptr;
    {
        // The mutex covers the list but is free again before previous runs, so a slow handler does
        // not hold up other threads that log.
        std::lock_guard<std::mutex> lock(capture().mutex);
        capture().messages.append({type, message});
        previous = capture().previous;
    }
    // Debug and info messages are recorded but not passed on, since the filter switches them on
    // even where the former rules kept them quiet.
    if (previous && type != QtDebugMsg && type != QtInfoMsg)
        previous(type, context, message);
}

// A secret logged at debug level is a leak too, whatever the test
// environment's rules switch off.
void enableEveryLevel(QLoggingCategory* category)
{
    for (const QtMsgType type : {QtDebugMsg, QtInfoMsg, QtWarningMsg, QtCriticalMsg})
        category->setEnabled(type, true);
}

} // namespace

LogCapture::LogCapture()
{
    {
        std::lock_guard<std::mutex> lock(capture().mutex);
        // The list outlives each LogCapture, so messages of an earlier one are dropped here.
        capture().messages.clear();
    }
    capture().previous = qInstallMessageHandler(record);
    capture().previousFilter = QLoggingCategory::installFilter(enableEveryLevel);
}

LogCapture::~LogCapture()
{
    QLoggingCategory::installFilter(capture().previousFilter);
    qInstallMessageHandler(capture().previous);
}

QList<QPair<QtMsgType, QString>> LogCapture::messages() const
{
    std::lock_guard<std::mutex> lock(capture().mutex);
    return capture().messages;
}

QStringList LogCapture::texts(QtMsgType type) const
{
    QStringList found;
    for (const auto& message : messages()) {
        if (message.first == type)
            found << message.second;
    }
    return found;
}

QStringList LogCapture::containingWord(const QString& text) const
{
    // Letters and digits on either side rule a match out, other characters do not: "1234" is found
    // in "pin=1234" but not in "0x12345". Escaping keeps signs such as "." or "+" in the text
    // literal.
    const QRegularExpression word(
        QStringLiteral("(?<![\\p{L}\\p{N}])%1(?![\\p{L}\\p{N}])").arg(QRegularExpression::escape(text)));
    return containing(text).filter(word);
}

QStringList LogCapture::containing(const QString& text) const
{
    QStringList found;
    for (const auto& message : messages()) {
        if (message.second.contains(text))
            found << message.second;
    }
    return found;
}
