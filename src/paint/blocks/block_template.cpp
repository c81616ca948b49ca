/*
 * Splits template text into literal runs and slot pieces, one slot for each slot-regex match,
 * numbered from its first capture group; empty text gives no pieces.
 */
#include "paint/blocks/block_template.h"

#include "engine/program/code_engine.h"

namespace zemarill {

std::vector<TemplatePiece> splitTemplate(const QString &templateText)
{
    std::vector<TemplatePiece> pieces;
    qsizetype end = 0;
    for (auto matches = CodeEngine::slotRegex().globalMatch(templateText); matches.hasNext();) {
        const QRegularExpressionMatch match = matches.next();
        // Literal text is added only when there is a gap, so adjacent slots leave no empty pieces
        // between them.
        if (match.capturedStart() > end)
            pieces.push_back({templateText.mid(end, match.capturedStart() - end)});
        bool inRange = false;
        // A number that fails to convert to int gives slot -1.
        const int number = match.capturedView(1).toInt(&inRange);
        pieces.push_back({{}, true, inRange ? number : -1});
        end = match.capturedEnd();
    }
    if (end < templateText.size())
        pieces.push_back({templateText.mid(end)});
    return pieces;
}

} // namespace zemarill
