// Calls the installed library: a wrong interface code returns 1 and leaves the
// directory untouched; the agreed code runs the analysis of the input set in
// the directory named on the command line and returns its result.
#include <quvar.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <iterator>

int main(int argc, char** argv) {
    if (argc != 2 || chdir(argv[1]) != 0) {
        std::fprintf(stderr, "usage: %s input-directory\n", argv[0]);
        return 2;
    }
    const auto before = std::distance(std::filesystem::directory_iterator("."), {});
    if (IQUVAR(QUVAR_INTERFACE_CODE + 1) != 1) {
        std::fprintf(stderr, "a wrong interface code did not return 1\n");
        return 3;
    }
    if (std::distance(std::filesystem::directory_iterator("."), {}) != before) {
        std::fprintf(stderr, "a wrong interface code wrote into the directory\n");
        return 3;
    }
    return IQUVAR(QUVAR_INTERFACE_CODE);
}
