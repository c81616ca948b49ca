#pragma once

#include <QString>

#include <vector>

namespace zemarill {

// A run of a template's literal text, or one of its holes.
struct TemplatePiece {
    QString text;      // the literal text; empty for a hole
    bool isHole = false;
    int hole = -1;     // the hole's number; -1 for a number past the range of int
};

// The template cut at each hole of the code engine's pattern; empty runs are left out.
std::vector<TemplatePiece> splitTemplate(const QString &templateText);

} // namespace zemarill
