#pragma once

// Runs part of a test in a child process, for limits that must not reach the test itself: a
// file-size limit stands in for a full disk, without a mount.

#include <QtGlobal>

namespace zemarill::testing {

// AddressSanitizer reserves terabytes of address space: no address-space limit can be set under it.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool addressSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
inline constexpr bool addressSanitized = true;
#else
inline constexpr bool addressSanitized = false;
#endif
#else
inline constexpr bool addressSanitized = false;
#endif

} // namespace zemarill::testing

#ifdef Q_OS_LINUX
#include <csignal>
#include <cstdio>
#include <fstream>
#include <cstdlib>
#include <functional>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace zemarill::testing {

// The child's exit status: what body answered (0 to 100), or -1 when it did not end by itself.
// The child ends with _Exit: nothing of the test's own process is torn down twice.
inline int inChildProcess(const std::function<int()> &body)
{
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0)
        std::_Exit(body());
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child)
        return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The same, with files limited to bytes: a write past it fails (EFBIG) as on a full disk, since
// the signal that would end the child is ignored. 101 when the limit cannot be set.
inline int withFileSizeLimit(rlim_t bytes, const std::function<int()> &body)
{
    return inChildProcess([&] {
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{};
        if (getrlimit(RLIMIT_FSIZE, &limit) != 0)
            return 101;
        limit.rlim_cur = bytes;
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0)
            return 101;
        return body();
    });
}

// The same, with the address space limited to what the process uses now and extra bytes more:
// allocations past it fail (std::bad_alloc) as when the computer runs out of memory.
inline int withMemoryLimit(rlim_t extra, const std::function<int()> &body)
{
    return inChildProcess([&] {
        std::ifstream statm("/proc/self/statm");
        rlim_t pages = 0;
        statm >> pages;
        rlimit limit{};
        if (pages == 0 || getrlimit(RLIMIT_AS, &limit) != 0)
            return 101;
        limit.rlim_cur = pages * rlim_t(sysconf(_SC_PAGESIZE)) + extra;
        if (setrlimit(RLIMIT_AS, &limit) != 0)
            return 101;
        return body();
    });
}

} // namespace zemarill::testing
#endif
