// Writes the built-in template of the 80-channel band to the path given.

#include <cstdio>

#include "core/channels/fixed_plan.h"
#include "core/files/codeplug_file.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: mktemplate OUT.dat\n");
        return 1;
    }
    if (!krv::WriteRecordToFile(argv[1], krv::BuildFixedPlanTemplate())) {
        std::fprintf(stderr, "mktemplate: cannot write %s\n", argv[1]);
        return 2;
    }
    return 0;
}
