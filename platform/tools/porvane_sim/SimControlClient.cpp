/*
 * Turns the command line into one line of text, sends it over a local socket and prints what comes
 * back. run() separates its own options from the words of the request, findSocket() supplies a
 * path when none was given, and ask() holds the whole exchange. The meaning of the request is left
 * to the other end; here the words are checked only for fitting on one line.
 */
#include "SimControlClient.h"

#include "sarvik/backend/simulator/SimControlServer.h"

#include <QLocalSocket>
#include <QRegularExpression>
#include <QTextStream>

using sarvik::backend::SimControlServer;

QString SimControlClient::usage()
{
    return tr("Usage: porvane_sim [--socket PATH] REQUEST\n"
              "Drives the simulated devices of the program running on this computer as you.\n"
              "\n"
              "Requests (ids as \"list\" shows them):\n"
              "  list                                     the controllers, doors and readers with ids and names\n"
              "  present READER CARD                      presents a card at a reader (decimal, or hexadecimal "
              "after 0x)\n"
              "  present READER CARD --pin PIN            presents a card, then enters its PIN\n"
              "  present READER --pin DIGITS              enters digits alone: the PIN of the card just presented, "
              "or a threatcode or supercode\n"
              "  present READER --user-id ID --pin PIN   enters a user ID and PIN at a reader\n"
              "  finger DESKREADER FINGER                 puts a finger (any name) on a desk reader\n"
              "  door DOOR open|close|forced              opens or closes the door's sensor, or forces the door "
              "open\n"
              "  aux CONTROLLER 1|2 on|off                switches an AUX input of a controller\n"
              "  controller CONTROLLER silent|answer      makes a controller silent or answer again\n"
              "  plate RECOGNIZER CHANNEL PLATE           a plate passes a recognizer's camera\n"
              "  recognizer RECOGNIZER control|data silent|answer\n"
              "                                           makes a recognizer's socket silent or answer again\n"
              "  terminal TERMINAL CARD                   holds a card to a worktime terminal, which takes a "
              "picture\n"
              "\n"
              "Options:\n"
              "  --socket PATH   the program's socket; by default the only one in %1\n"
              "  --help          shows this text\n"
              "\n"
              "Exit code 0 when done, 1 when the program refused the request, 2 on a wrong call or when no "
              "program runs.")
        .arg(SimControlServer::folder());
}

int SimControlClient::run(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    QString socket;
    QStringList words;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        // Help that was asked for is a success and goes to out; the same text for a call without
        // words goes to err with Failed.
        if (argument == QLatin1String("--help") || argument == QLatin1String("-h")) {
            out << usage() << Qt::endl;
            return Done;
        }
        // The ++i skips the value so that it does not become a request word. Arguments not known
        // here pass on as words: "--socket S present 3 77 --pin 1234" sends "present 3 77 --pin
        // 1234".
        if (argument == QLatin1String("--socket") && i + 1 < arguments.size())
            socket = arguments.at(++i);
        else if (argument.startsWith(QLatin1String("--socket=")))
            socket = argument.mid(9);
        else
            words << argument;
    }
    if (words.isEmpty()) {
        err << usage() << Qt::endl;
        return Failed;
    }
    // One argument is one word of the one request line.
    for (const QString& word : words) {
        // An argument such as "Main door" would arrive as two words, a line break would end the
        // request early, and an empty one would leave only a doubled space.
        if (word.isEmpty() || word.contains(QRegularExpression(QStringLiteral("\\s")))) {
            err << tr("porvane_sim: the argument \"%1\" is empty or holds a space or a line break.").arg(word)
                << Qt::endl;
            return Failed;
        }
    }
    // "--socket=" with nothing after it counts as no choice. When findSocket() returns empty it
    // has already written the reason to err.
    if (socket.isEmpty())
        socket = findSocket(err);
    if (socket.isEmpty())
        return Failed;
    return ask(socket, words.join(QLatin1Char(' ')), out, err);
}

QString SimControlClient::findSocket(QTextStream& err)
{
    const QString folder = SimControlServer::folder();
    const QStringList running = SimControlServer::running(folder);
    // Chooses only when there is no doubt: with two programs running, both paths are listed for
    // the user instead of one being driven by chance.
    if (running.size() == 1)
        return running.first();
    if (running.isEmpty())
        err << tr("porvane_sim: the program is not running with simulated devices (no socket in %1).").arg(folder)
            << Qt::endl;
    else
        err << tr("porvane_sim: %n programs are running; choose one with --socket:", nullptr, running.size())
            << Qt::endl
            << running.join(QLatin1Char('\n')) << Qt::endl;
    return {};
}

int SimControlClient::ask(const QString& socketPath, const QString& request, QTextStream& out, QTextStream& err)
{
    QLocalSocket socket;
    socket.connectToServer(socketPath);
    if (!socket.waitForConnected(TimeoutMs)) {
        err << tr("porvane_sim: the program is not running at %1 (%2).").arg(socketPath, socket.errorString())
            << Qt::endl;
        return Failed;
    }
    socket.write(request.toUtf8() + '\n');
    QStringList lines;
    while (true) {
        // One read can bring several lines, so buffered ones are used up before waiting; otherwise
        // the wait could time out with the answer already here. The limit applies to each wait,
        // not to the whole reply, and on a timeout the lines gathered so far are dropped.
        while (!socket.canReadLine()) {
            if (!socket.waitForReadyRead(TimeoutMs)) {
                err << tr("porvane_sim: the program did not answer.") << Qt::endl;
                return Failed;
            }
        }
        const QString line = QString::fromUtf8(socket.readLine()).chopped(1);
        // A status line ends the reply and is compared before any prefix is cut. The lines are
        // held back until then because only the status tells whether they belong on out or err.
        if (line == SimControlServer::Succeeded || line == SimControlServer::Refused
            || line == SimControlServer::WrongCall) {
            QTextStream& stream = line == SimControlServer::Succeeded ? out : err;
            for (const QString& each : std::as_const(lines))
                stream << each << Qt::endl;
            return line == SimControlServer::Succeeded ? Done : line == SimControlServer::Refused ? Refused : Failed;
        }
        lines << (line.startsWith(SimControlServer::ReplyPrefix) ? line.mid(SimControlServer::ReplyPrefix.size())
                                                                 : line);
    }
}
