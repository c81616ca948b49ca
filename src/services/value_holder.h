#pragma once

#include <QObject>

#include <utility>

namespace zemarill {

// The signal half of a value holder: templates cannot declare signals, so every holder shares
// this one. Listeners read the new value from the holder itself.
class ValueNotifier : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

signals:
    void changed();
};

// A value that tells its listeners every time it is set, even to the value it already had:
// a screen that listens redraws on every change its keeper reports.
template <typename T>
class ValueHolder : public ValueNotifier {
public:
    ValueHolder() = default;
    explicit ValueHolder(T initial) : m_value(std::move(initial)) {}

    const T &value() const noexcept { return m_value; }

    void set(T value)
    {
        m_value = std::move(value);
        emit changed();
    }

private:
    T m_value{};
};

} // namespace zemarill
