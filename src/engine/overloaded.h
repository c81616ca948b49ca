#pragma once

namespace zemarill {

// Visitor built from lambdas, one per alternative of a std::variant.
template <typename... Ts>
struct Overloaded : Ts... {
    using Ts::operator()...;
};

} // namespace zemarill
