#pragma once

#include "engine/values/value.h"

#include <cstdint>
#include <memory>

namespace zemarill {

struct TurtleState;
class PatchGrid;

// The turtle world's kinds of interpreter values, held by values as foreign objects: the tag that
// tells them apart.
enum class WorldValueKind : std::uint8_t { turtle, patches, patchRow };

// A turtle of the run, with the learner's named attributes (t["energia"]).
struct PyTurtle final : ForeignObject {
    static constexpr WorldValueKind worldKind = WorldValueKind::turtle;

    explicit PyTurtle(std::shared_ptr<TurtleState> state);

    QString typeName() const override;
    QString text() const override;
    Value item(const Value &key) const override;
    void setItem(const Value &key, const Value &value) override;
    Value callMethod(const QString &name, Arguments args) override; // world_methods.cpp

    std::shared_ptr<TurtleState> state;
    PyDict attrs;
};

// A patch grid of the run.
struct PyPatches final : ForeignObject {
    static constexpr WorldValueKind worldKind = WorldValueKind::patches;

    explicit PyPatches(std::shared_ptr<PatchGrid> grid);

    QString typeName() const override;
    QString text() const override;
    Value item(const Value &key) const override;
    void setItem(const Value &key, const Value &value) override;
    Value callMethod(const QString &name, Arguments args) override; // world_methods.cpp

    std::shared_ptr<PatchGrid> grid;
};

// grid[row]: exists so that grid[row][column] can be read and assigned. Made anew by each indexing.
// It has no methods.
struct PyPatchRow final : ForeignObject {
    static constexpr WorldValueKind worldKind = WorldValueKind::patchRow;

    PyPatchRow(std::shared_ptr<PatchGrid> grid, std::int64_t row);

    QString typeName() const override;
    QString text() const override;
    Value item(const Value &key) const override;
    void setItem(const Value &key, const Value &value) override;

    std::shared_ptr<PatchGrid> grid;
    std::int64_t row;
};

// The world's object of that type that the value holds, or null for any other value.
template <class WorldValue>
WorldValue *worldValueOf(const Value &v) noexcept
{
    if (!v.isForeign() || v.asForeign().tag() != std::uint8_t(WorldValue::worldKind))
        return nullptr;
    return static_cast<WorldValue *>(&v.asForeign());
}

inline PyTurtle *asTurtle(const Value &v) noexcept { return worldValueOf<PyTurtle>(v); }
inline PyPatches *asPatches(const Value &v) noexcept { return worldValueOf<PyPatches>(v); }

} // namespace zemarill
