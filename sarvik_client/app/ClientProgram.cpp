/*
 * Holds the stages of the client's life, from setting up the container, logging and models to
 * ending the process. run settles the cases that need no event loop, then enters it; finish stops
 * the backend tasks before it destroys the application; leave chooses between a normal return and
 * an immediate exit. finish and leave pass the result they are given on unchanged, so the code
 * from run can become the exit code.
 */
#include "app/ClientProgram.h"

#include "ClientLogging.h"
#include "app/ApplicationOptions.h"
#include "app/ProcessLogger.h"
#include "app/SarvikApplication.h"
#include "app/TerminationSignals.h"
#include "injection/ClientModuleProvider.h"
#include "local/InstallLocalModuleProviders.h"
#include "local/LocalBackendStartup.h"

#include "injection/InjectorHelper.h"
#include "sarvik/common/AppConfig.h"
#include "sarvik/common/ProgramEnd.h"
#include "sarvik/common/ServiceTags.h"
#include "sarvik/db/ModelDescriptors.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QStringList>

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iostream>

namespace sarvik::client {

void ClientProgram::prepare(int argc, char** argv)
{
    common::AppConfig::ProductEdition = 0;
    // The providers must be in place before the container is built.
    local::installLocalModuleProviders();
    installClientModuleProvider();
    InjectorHelper::getInstance()->get<common::svctag::MainInjector>();

    ProcessLogger::install(ProcessLogger::readOptions(argc, argv));
    db::ModelDescriptors::staticInit();
}

bool ClientProgram::refusesOptions(int argc, char** argv)
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const QString scenario = qEnvironmentVariable("VEXA_SIM_SCENARIO");
    // Only the combination is refused; a variable that is set but empty counts as unset. No last
    // user is needed for this check, so parse gets an empty function.
    if (!ApplicationOptions::parse(arguments, {}).demo || scenario.isEmpty())
        return false;
    qCCritical(lcSarvikClient).noquote()
        << QStringLiteral("--demo opens the built-in demonstration, which plays no scenario, but VEXA_SIM_SCENARIO "
                          "names %1. Start without VEXA_SIM_SCENARIO for the demonstration, or without --demo to "
                          "have a new database filled from the scenario.")
               .arg(scenario);
    return true;
}

// Returns the answer's own code for an answered command line, 0 when a running instance was
// brought forward, 1 when an earlier instance did not end, -1 after a standard exception, and
// otherwise the event loop's result.
int ClientProgram::run(SarvikApplication& application)
{
    // The name the windows show; the application's own name keeps its
    // settings and data folders where they are.
    const QString name = QStringLiteral("Porvane");
    if (const std::optional<CommandLine::Answer>& answer = application.commandLineAnswered()) {
        (answer->toStandardError ? std::cerr : std::cout) << qPrintable(answer->text) << std::flush;
        return answer->exitCode;
    }
    if (application.exitRequested()) {
        std::cerr << qPrintable(
            QCoreApplication::translate("ClientProgram", "%1 is already running; its window was brought forward.")
                .arg(name))
                  << std::endl;
        return 0;
    }
    // The message is written and flushed before the wait, so the user can see why no window opens
    // yet.
    if (application.waitsForEarlierInstance()) {
        std::cerr << qPrintable(
            QCoreApplication::translate("ClientProgram", "%1 is ending; it starts again once that has ended.")
                .arg(name))
                  << std::endl;
        if (!application.awaitEarlierInstance()) {
            std::cerr << qPrintable(
                QCoreApplication::translate("ClientProgram", "%1 has not ended; start it again once it has.").arg(name))
                      << std::endl;
            return 1;
        }
    }
    // Lives until run returns, so end requests are turned into requestShutdown for as long as the
    // event loop runs.
    const TerminationSignals endRequests;
    QObject::connect(&endRequests, &TerminationSignals::requested, &application, &SarvikApplication::requestShutdown);
    try {
        return application.exec();
    } catch (const std::exception& e) {
        std::cerr << e.what() << std::endl;
        return -1;
    }
}

int ClientProgram::finish(std::optional<SarvikApplication>& application, int result)
{
    // Running tasks end first: their bodies use the services the container
    // owns. When some do not within the end's bound, the services are kept
    // and what they still do is lost, as the log says.
    const bool ended = application && !application->endDeadline().isForever();
    // An end already begun keeps its deadline, so the tasks get only what is left of the bound: if
    // 4 of 10 seconds were spent, 6 remain. Otherwise the full bound starts here.
    const QDeadlineTimer deadline = ended ? application->endDeadline() : QDeadlineTimer(SarvikApplication::EndBoundMs);
    if (!local::LocalBackendStartup::stop(deadline))
        qCCritical(lcSarvikClient) << "The program ends while backend tasks still run: what they do is lost.";
    if (ended)
        qCInfo(lcSarvikClient).noquote() << QStringLiteral(
                                                "The program ends %1 ms after its end began (its bound: %2 ms).")
                                                .arg(application->msSinceEndBegan())
                                                .arg(SarvikApplication::EndBoundMs);
    // Comes after the log line above, which still reads the application, and after the tasks were
    // told to stop.
    application.reset();
    return result;
}

int ClientProgram::leave(int result)
{
    // With nothing left running, the normal return lets static objects be destroyed as usual.
    if (!common::ProgramEnd::leftRunning())
        return result;
    // std::_Exit runs no static destructors, which work still running could otherwise collide
    // with, but it need not flush buffers either. The log, the C++ streams and the open C output
    // streams are therefore flushed by hand first, or their last lines could be lost.
    ProcessLogger::flush();
    std::cout.flush();
    std::cerr.flush();
    std::fflush(nullptr);
    std::_Exit(result);
}

} // namespace sarvik::client
