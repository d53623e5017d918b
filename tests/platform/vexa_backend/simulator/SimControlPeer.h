#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// A peer of porvane_sim's socket, as the command is: one request, its reply.
class SimControlPeer
{
public:
    struct Reply
    {
        bool ok = false;
        QStringList lines;
        // Ended "usage": refused for its form.
        bool wrongCall = false;
        QByteArray text; // as it came
        // Every line a reply line but the last, which ends it.
        bool wellFormed() const;
    };

    // Waits on this thread, running its events, up to 10 s for the reply.
    static Reply ask(const QString& socketPath, const QString& request);
};
