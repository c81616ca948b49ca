#include "expression_target.h"

#include <cstddef>
#include <cstdint>

// An input starting with 0xFF is read as raw UTF-16 (lone surrogates included); any other as UTF-8.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    QString text;
    if (size > 0 && data[0] == 0xFF) {
        for (std::size_t i = 1; i + 1 < size; i += 2)
            text.append(QChar(char16_t(data[i] | (data[i + 1] << 8))));
    } else {
        text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    }
    zemarill::fuzz::runExpressionInput(text);
    return 0;
}
