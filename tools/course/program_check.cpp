/*
 * Helpers for reading and checking a learner's program. readWorkspace tries the program-file
 * format first and then a bare JSON array, turning engine and parse errors into no result.
 * checkProgram asks the engine to diagnose only when validation fails.
 */
#include "tools/course/program_check.h"

#include "engine/base/py_runtime_error.h"
#include "engine/program/code_engine.h"
#include "models/challenge_check.h"
#include "models/program_file.h"

namespace zemarill::course {

std::optional<BlockList> readWorkspace(QByteArrayView bytes)
{
    try {
        if (const std::optional<ProgramFileContents> file = readProgramFile(bytes))
            return CodeEngine::workspaceFromJson(file->blocks);
        // A parse failure throws Json::exception and is caught below; a value that is not an array
        // falls through to none.
        const Json json = Json::parse(bytes.begin(), bytes.end());
        if (json.is_array())
            return CodeEngine::workspaceFromJson(json);
    } catch (const EngineError &) {
    } catch (const Json::exception &) {
    }
    return std::nullopt;
}

ChallengePtr findChallenge(const ContentPack &pack, const QString &id)
{
    for (const WorldPtr &world : pack.worlds)
        for (const ChallengePtr &challenge : world->challenges)
            if (challenge->id == id)
                return challenge;
    return nullptr;
}

ProgramVerdict checkProgram(const BlockList &blocks, const Challenge &challenge, int indentSize)
{
    if (CodeEngine::validate(blocks, challenge, indentSize))
        return {true, {}};
    return {false, CodeEngine::diagnose(blocks, challenge)};
}

} // namespace zemarill::course
