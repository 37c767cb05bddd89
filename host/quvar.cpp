// The host program: runs one analysis in a working directory (the current one,
// or the one named on the command line) and exits with the analysis result.
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "../include/quvar.h"

int main(int argc, char** argv) {
    if (argc > 2) {
        std::fprintf(stderr, "usage: %s [working-directory]\n", argv[0]);
        return 2;
    }
    if (argc == 2 && chdir(argv[1]) != 0) {
        std::fprintf(stderr, "%s: cannot enter %s: %s\n", argv[0], argv[1], std::strerror(errno));
        return 2;
    }
    return IQUVAR(QUVAR_INTERFACE_CODE);
}
