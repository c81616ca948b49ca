#include "models/program_file.h"

#include "engine/program/code_engine.h"

#include <exception>

namespace zemarill {
namespace {

// A block nests through "values" (a group list, then the block) or "children": at most three JSON
// levels per block level, with a few more for the top object and a block's "def".
constexpr int maxJsonNesting = 3 * CodeEngine::maxWorkspaceNesting + 10;

// Whether the brackets outside strings ever nest deeper than the bound; the parser's own walk of
// the text is bounded by the size limit, its tree and the tree walks after it by this.
bool nestsTooDeep(QByteArrayView bytes)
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
            if (++depth > maxJsonNesting)
                return true;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return false;
}

QString proposedNameOf(const Json &object)
{
    const auto name = object.find("name");
    if (name != object.end() && name->is_string()) {
        const QString trimmed = QString::fromStdString(name->get_ref<const std::string &>()).trimmed();
        if (!trimmed.isEmpty())
            return trimmed;
    }
    return QStringLiteral("Programa importado");
}

} // namespace

std::optional<ProgramFileContents> readProgramFile(QByteArrayView bytes)
{
    if (bytes.size() > maxProgramFileBytes || nestsTooDeep(bytes))
        return std::nullopt;
    // The parser refuses malformed UTF-8 in strings, and any byte outside them is a syntax error.
    Json object = Json::parse(bytes.begin(), bytes.end(), nullptr, false);
    if (!object.is_object())
        return std::nullopt;
    const auto blocks = object.find("blocks");
    if (blocks == object.end() || !blocks->is_array())
        return std::nullopt;
    try {
        CodeEngine::workspaceFromJson(*blocks);
    } catch (const std::exception &) {
        return std::nullopt;
    }
    return ProgramFileContents{proposedNameOf(object), std::move(*blocks)};
}

QByteArray programFileBytes(const Json &savedProgram)
{
    return QByteArray::fromStdString(savedProgram.dump(2));
}

} // namespace zemarill
