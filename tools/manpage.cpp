// Writes the manual page veltrano.1 from the program's option table, so that it and --help
// cannot disagree.
#include "app/CommandLine.h"

#include <cstdio>

int main()
{
    std::fputs(CommandLine::manPage().toUtf8().constData(), stdout);
    return std::ferror(stdout) ? 1 : 0;
}
