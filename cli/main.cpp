// quodra-convert: the transformation engine on the command line.

#include "CliExitCodes.h"
#include "CliOptions.h"
#include "CliOutput.h"
#include "CliRun.h"
#include "StandardStreams.h"

#include <cstring>
#include <iostream>
#include <new>
#include <string>
#include <vector>

int main(int argc, char **argv)
{
    using namespace QuodraCli;
    // Done before anything is read or written, so that no byte goes through text-mode translation
    // and a closed pipe becomes a write error instead of ending the process.
    PrepareStandardStreams();
    try {
        std::vector<std::string> arguments = CommandLineArguments(argc, argv);
        // ParseCommandLine takes the argv form. The pointers point into arguments, which stays
        // alive for the whole try block, and the trailing nullptr follows the argv convention.
        std::vector<char *> pointers;
        for (std::string &argument : arguments)
            pointers.push_back(argument.data());
        pointers.push_back(nullptr);
        Options options;
        // A status from parsing (help, version or a usage error) ends the program without a
        // conversion.
        if (const auto exitStatus =
                ParseCommandLine(static_cast<int>(arguments.size()), pointers.data(), options))
            return *exitStatus;
        return Run(options);
    } catch (const std::bad_alloc &) {
        std::cerr << "quodra-convert: out of memory\n";
        return kUnreadable;
    } catch (const WriteFailed &failure) {
        std::cerr << "quodra-convert: cannot write the output: " << std::strerror(failure.Error) << "\n";
        return kUnwritable;
    }
}
