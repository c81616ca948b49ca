#pragma once

namespace zemarill::win32 {

// COM for the calling thread as a single-threaded apartment, for the object's lifetime.
class ComApartment {
public:
    ComApartment();
    ~ComApartment();
    ComApartment(const ComApartment &) = delete;
    ComApartment &operator=(const ComApartment &) = delete;

private:
    bool m_initialised;
};

} // namespace zemarill::win32
