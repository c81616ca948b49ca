#include "models/program_file.h"

#include "engine/base/json_nesting.h"
#include "engine/program/code_engine.h"

#include <exception>

namespace zemarill {
namespace {

// A block nests through "values" (a group list, then the block) or "children": at most three JSON
// levels per block level, with a few more for the top object and a block's "def". The parser's
// own walk of the text is bounded by the size limit, its tree and the tree walks after it by this.
constexpr int maxJsonNesting = 3 * CodeEngine::maxWorkspaceNesting + 10;

QString proposedNameOf(const Json &object)
{
    const auto name = object.find("name");
    if (name != object.end() && name->is_string()) {
        const QString kept = programName(QString::fromStdString(name->get_ref<const std::string &>()));
        if (!kept.isEmpty())
            return kept;
    }
    return QStringLiteral("Programa importado");
}

} // namespace

QString programName(const QString &typed)
{
    QString name = typed.trimmed();
    if (name.size() <= maxProgramNameLength)
        return name;
    qsizetype cut = maxProgramNameLength;
    if (name.at(cut - 1).isHighSurrogate())
        --cut;
    name.truncate(cut);
    return name.trimmed();
}

std::optional<ProgramFileContents> readProgramFile(QByteArrayView bytes)
{
    if (bytes.size() > maxProgramFileBytes || jsonNestsDeeperThan(bytes, maxJsonNesting))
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
