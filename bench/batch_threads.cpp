// batch_threads FILE one|two: the batch companion's run on FILE to standard
// output, as `pipestrength-batch FILE` runs it, with the second thread that
// writes the rows (two) or without it, each row written as it is read
// (one); bench/batch_million.sh runs both side by side to tell whether the
// second thread pays.
#include "batch/Batch.h"
#include "batch/Io.h"

#include <cstdio>
#include <cstring>
#include <sstream>

int main(int argc, char** argv) {
    if (argc != 3 || (std::strcmp(argv[2], "one") != 0 && std::strcmp(argv[2], "two") != 0)) return 2;
    std::FILE* f = std::fopen(argv[1], "rb");
    if (f == nullptr) return 2;
    elvix::batch::TFileSource in(f, argv[1]);
    elvix::batch::TFileSink out(stdout, "standard output");
    elvix::batch::TBatchOptions options;
    if (std::strcmp(argv[2], "one") == 0) options.rowsPerHandOver = 0;
    std::ostringstream err;
    const int code = elvix::batch::RunBatch(in, out, err, options);
    std::fclose(f);
    return code;
}
