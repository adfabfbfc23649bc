// On any bytes the decoder ends, stays within its memory, and agrees with liblzma as far as that
// gets. It may go further, being more lenient.

#include "boot/loader_variables.h"
#include "lzma/stream_header.h"
#include "tests/lzma/host_decoder.h"
#include "tests/lzma/reference.h"

#include <algorithm>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 13) {
        return 0;
    }
    // A declared size under 64 KiB keeps the runs short.
    std::vector<uint8_t> stream(data, data + size);
    std::fill(stream.begin() + 7, stream.begin() + 13, 0);

    loader_variables.stream_cursor = data;
    loader_variables.stream_remaining = uint32_t(size);
    if (!read_stream_header()) {
        return 0;
    }

    const Decoding ours = decode(stream);
    const Reference theirs = decode_with_liblzma(stream, uint32_t(ours.area.size()));
    const bool agree = std::equal(theirs.output.begin(), theirs.output.end(), ours.area.begin());
    if (!agree || (theirs.accepted && !ours.success)) {
        std::abort();
    }
    return 0;
}
