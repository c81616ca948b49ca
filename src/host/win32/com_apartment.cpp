/*
 * Enters COM for the thread on construction and leaves it on destruction, but only if entering
 * succeeded.
 */
#include "host/win32/com_apartment.h"

#include <windows.h>
#include <objbase.h>

namespace zemarill::win32 {

ComApartment::ComApartment() : m_initialised(SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)))
{
}

ComApartment::~ComApartment()
{
    if (m_initialised)
        CoUninitialize();
}

} // namespace zemarill::win32
