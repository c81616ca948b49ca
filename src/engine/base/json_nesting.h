#pragma once

#include <QByteArrayView>

namespace zemarill {

// True when the brackets of a JSON text, outside its strings, ever nest deeper than limit. The
// JSON library's parser walks any depth, but copying and writing its tree recurse once per
// level, so a reader bounds the depth before it parses. Inline: the settings reader's fuzzing
// builds it without the engine's libraries.
inline bool jsonNestsDeeperThan(QByteArrayView bytes, int limit)
{
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (const char c : bytes) {
        if (inString) {
            if (escaped)
                escaped = false;
            else if (c == '\\')
                escaped = true;
            else if (c == '"')
                inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > limit)
                return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

} // namespace zemarill
