/*
 * Hands each libFuzzer input, as a byte view, to runByteInput.
 */
#include "byte_target.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    zemarill::fuzz::runByteInput(QByteArrayView(data, qsizetype(size)));
    return 0;
}
