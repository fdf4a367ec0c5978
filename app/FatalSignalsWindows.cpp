#include "FatalSignals.h"

#include <csignal>
#include <initializer_list>

namespace CrashReporter {

void InstallFatalSignalHandlers(const char *aLogPath)
{
    // No safe way to write a trace from a signal handler here: the signal only gets
    // its default action back, so that the process ends as it would have.
    (void)aLogPath;
    for (int signal : {SIGSEGV, SIGABRT, SIGFPE, SIGILL})
        std::signal(signal, [](int aSignal) {
            std::signal(aSignal, SIG_DFL);
            std::raise(aSignal);
        });
}

} // namespace CrashReporter
