#pragma once

#include <QStringView>

#include <span>

namespace zemarill {

// One example of the Python the application understands: what is shown and copied, and what it does.
struct FunctionRefEntry {
    QStringView signature;
    QStringView description;
};

struct FunctionRefCategory {
    QStringView title;
    std::span<const FunctionRefEntry> entries;
};

// The pocket reference, in the order it is shown.
std::span<const FunctionRefCategory> functionReference();

// The one category offered only while the console shows the turtle world.
inline constexpr QStringView turtleReferenceTitle = u"Tortuga (Modo libre)";

} // namespace zemarill
