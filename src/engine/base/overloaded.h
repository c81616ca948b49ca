#pragma once

namespace zemarill {

// Visitor built from lambdas, one per alternative of a std::variant.
template <typename... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};

// Clang 14 does not deduce aggregate template arguments by itself.
template <typename... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

} // namespace zemarill
