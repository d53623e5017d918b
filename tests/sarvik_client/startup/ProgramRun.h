#pragma once

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

// One run of the program in a home folder of its own: data, settings and the
// single-instance segment (whose key file lies in the runtime folder under the
// data folder, XDG_RUNTIME_DIR being unset) are those of the home, so runs of
// other tests never meet it. porvane_sim's socket lies in the home too.
class ProgramRun
{
public:
    // The line that names the socket the run offers its simulated devices at.
    static const QString Offered;

    explicit ProgramRun(const QString& home);
    ~ProgramRun();
    ProgramRun(const ProgramRun&) = delete;
    ProgramRun& operator=(const ProgramRun&) = delete;

    // The single-instance key file the program makes in a runtime folder.
    static QString keyFileIn(const QString& runtime);
    // A killed run leaves its single-instance segment behind; left, such
    // segments pile up and meet other runs' keys.
    void removeLeftSegment() const;

    void start(const QStringList& arguments = {});

    QString logFolder() const;
    // The daily log files of the folder whose names start with prefix, together.
    static QString logs(const QString& folder, const QString& prefix);
    QString defaultLog() const;
    // Waits until the default log holds the text (the file takes what is
    // below information level only with the next record at that level).
    bool waitForLog(const QString& text, int timeoutMs = 30000) const;
    // Waits until the standard error holds the text.
    bool waitForStandardError(const QString& text, int timeoutMs = 30000);
    static bool waitFor(const std::function<bool()>& condition, int timeoutMs);
    QString standardError();
    // The log's line of how long the end took against its bound, or empty.
    static QString endLine(const QString& log);
    // Empty when the log's line of the end says the end kept its bound (a loaded machine may add a little),
    // otherwise why not: that line, or the whole log without it.
    static QString endPastItsBound(const QString& log);
    // The socket the run offered its simulated devices at.
    QString offeredSocket();

    void signal(int number);

    // One request of porvane_sim to the program's socket: its standard
    // output, empty unless it succeeded.
    static std::optional<QString> askSim(const QString& socket, const QStringList& request);
    // A scenario of controllers, each with a door of two readers, and traffic
    // at all of them, a card every everyMs on average.
    static void writeBusyScenario(const QString& path, int controllers, int everyMs = 100);

    QString home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    QProcess process;
    QString errorText;
};
