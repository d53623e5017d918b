/*
 * Prepares the process, then either refuses the options without building an application or builds
 * and runs it; both ways end through finish and leave, the first with an empty optional.
 */
#include "app/ClientProgram.h"
#include "app/SarvikApplication.h"

#include <optional>

int main(int argc, char* argv[])
{
    using sarvik::client::ClientProgram;
    ClientProgram::prepare(argc, argv);
    std::optional<sarvik::client::SarvikApplication> application;
    if (ClientProgram::refusesOptions(argc, argv))
        return ClientProgram::leave(ClientProgram::finish(application, ClientProgram::RefusedOptions));
    application.emplace(argc, argv);
    const int result = ClientProgram::run(*application);
    return ClientProgram::leave(ClientProgram::finish(application, result));
}
