#pragma once

// QCoro::waitFor never returns when the task throws; these wait for a task and rethrow its
// failure in the test instead.

#include <QCoroTask>

#include <exception>
#include <type_traits>

namespace zemarill::testing {

namespace detail {

template <typename T>
QCoro::Task<T> keepFailure(QCoro::Task<T> task, std::exception_ptr &failure)
{
    try {
        if constexpr (std::is_void_v<T>) {
            co_await std::move(task);
            co_return;
        } else {
            co_return co_await std::move(task);
        }
    } catch (const std::exception &) {
        failure = std::current_exception();
    }
    if constexpr (!std::is_void_v<T>)
        co_return T{};
}

} // namespace detail

template <typename T>
T waitTask(QCoro::Task<T> task)
{
    std::exception_ptr failure;
    if constexpr (std::is_void_v<T>) {
        QCoro::waitFor(detail::keepFailure(std::move(task), failure));
        if (failure)
            std::rethrow_exception(failure);
    } else {
        T result = QCoro::waitFor(detail::keepFailure(std::move(task), failure));
        if (failure)
            std::rethrow_exception(failure);
        return result;
    }
}

} // namespace zemarill::testing
