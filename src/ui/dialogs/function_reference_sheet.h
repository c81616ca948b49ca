#pragma once

#include "engine/program/function_reference.h"

#include <memory>
#include <vector>

class QWidget;

namespace zemarill {

class BottomSheet;

// What the sheet shows while it is open: the categories fixed when it opened, and the one chosen.
struct FunctionReferenceSheetState {
    std::vector<FunctionRefCategory> categories;
    int selected = 0;
};

// The turtle category is offered only while the console shows the turtle world.
FunctionReferenceSheetState functionReferenceSheetState(bool includeTurtle);

// The sheet, answering the picked signature as a QString, or nothing when closed without a pick.
std::unique_ptr<BottomSheet> functionReferenceSheet(bool includeTurtle);

// Opens the sheet over the window that shows `context`; null when the context is in none.
BottomSheet *showFunctionReferenceSheet(const QWidget &context, bool includeTurtle);

} // namespace zemarill
