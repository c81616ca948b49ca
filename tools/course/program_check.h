#pragma once

#include "engine/program/placed_block.h"
#include "models/content_pack.h"

#include <QByteArrayView>
#include <QString>

#include <optional>

namespace zemarill::course {

// A workspace file's program: a program file's "blocks" (as the import reads it) or a bare
// workspace list (as run_program reads it). None when it reads as neither.
std::optional<BlockList> readWorkspace(QByteArrayView bytes);

// The challenge of the pack with that id, or none.
ChallengePtr findChallenge(const ContentPack &pack, const QString &id);

// What the result dialog tells the learner: valid, or the hint of the diagnosis.
struct ProgramVerdict {
    bool valid = false;
    QString hint; // empty when valid
};

ProgramVerdict checkProgram(const BlockList &blocks, const Challenge &challenge, int indentSize);

} // namespace zemarill::course
