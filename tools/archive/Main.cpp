/*
 * Packs the folders named on the command line into one archive and replaces the output only after
 * all of them have been read and packed.
 */
#include "ArchiveWriter.h"

#include "Util/Files/File.h"

#include <cstdio>
#include <cstdlib>
#include <span>
#include <stdexcept>

namespace
{

constexpr const char* kUsage = "usage: fractavo-pack OUT PREFIX=FOLDER...";

void Pack(std::span<char*> arguments)
{
    if (arguments.size() < 2)
        throw std::invalid_argument(kUsage);

    ArchiveWriter writer;
    for (const std::string source : arguments.subspan(1))
    {
        // The first equals sign divides the argument, so a folder's name may contain one but a
        // prefix can't: `a=b=c` means prefix `a` and folder `b=c`.
        const std::size_t equals = source.find('=');
        if (equals == std::string::npos)
            throw std::invalid_argument(kUsage);
        writer.AddFolder(source.substr(0, equals), source.substr(equals + 1));
    }
    Util::File::ReplaceAtomically(arguments.front(), writer.Pack());
}

} // namespace

int main(int argc, char** argv)
{
    try
    {
        Pack(std::span(argv + 1, argv + argc));
        return EXIT_SUCCESS;
    }
    catch (const Exception::Base& error)
    {
        std::fprintf(stderr, "fractavo-pack: %s\n", error.GetDescription().GetCString());
    }
    catch (const std::exception& error)
    {
        std::fprintf(stderr, "fractavo-pack: %s\n", error.what());
    }
    return EXIT_FAILURE;
}
