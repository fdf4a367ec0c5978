// quodra-convert: the transformation engine on the command line.

#include "CliExitCodes.h"
#include "CliOptions.h"
#include "CliOutput.h"
#include "CliRun.h"
#include "StandardStreams.h"

#include <cstring>
#include <iostream>
#include <new>

int main(int argc, char **argv)
{
    using namespace QuodraCli;
    PrepareStandardStreams();
    try {
        Options options;
        if (const auto exitStatus = ParseCommandLine(argc, argv, options))
            return *exitStatus;
        return Run(options);
    } catch (const std::bad_alloc &) {
        std::cerr << "quodra-convert: out of memory\n";
        return kUnreadable;
    } catch (const WriteFailed &failure) {
        std::cerr << "quodra-convert: cannot write the output: " << std::strerror(failure.error) << "\n";
        return kUnwritable;
    }
}
