// fuzz_program_files: bytes as an imported program file. The verdict must be a program whose
// blocks read and survive being exported and imported again, or the refusal; never a throw.

#include "byte_target.h"

#include "engine/program/code_engine.h"
#include "models/program_file.h"

#include <exception>

namespace zemarill::fuzz {
namespace {

[[noreturn]] void fail(const char *what, QByteArrayView bytes)
{
    failInput("fuzz_program_files", what, bytes);
}

} // namespace

void runByteInput(QByteArrayView bytes)
{
    try {
        const std::optional<ProgramFileContents> contents = readProgramFile(bytes);
        if (!contents)
            return;
        if (!contents->blocks.is_array() || contents->proposedName.isEmpty()
            || contents->proposedName != contents->proposedName.trimmed())
            fail("an accepted file with a malformed verdict", bytes);
        // What the learner would save and export must import again.
        Json exported = Json::object();
        exported["name"] = contents->proposedName.toStdString();
        exported["savedAt"] = "2026-03-11T14:05:09.120";
        exported["blocks"] = CodeEngine::workspaceToJson(CodeEngine::workspaceFromJson(contents->blocks));
        if (!readProgramFile(programFileBytes(exported)))
            fail("an accepted program that does not import again once exported", bytes);
    } catch (const std::exception &error) {
        fail(error.what(), bytes);
    }
}

} // namespace zemarill::fuzz
