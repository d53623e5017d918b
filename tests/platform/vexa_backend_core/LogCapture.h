#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QtGlobal>

// Records every Qt message of every category and level, from any thread,
// while it exists, and passes warnings and worse on to the handler it
// replaced.
class LogCapture
{
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    QStringList texts(QtMsgType type) const;
    // The recorded messages that contain the text.
    QStringList containing(const QString& text) const;
    // The messages holding the text as a word of its own: a short secret
    // such as "1234" is not found inside a logged pointer value.
    QStringList containingWord(const QString& text) const;

private:
    QList<QPair<QtMsgType, QString>> messages() const;
};
