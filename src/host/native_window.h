#pragma once

class QWidget;

namespace zemarill {

// Steps that exist only on Windows; elsewhere they do nothing.

// Sends the standard streams to the parent's console, or to a console of our own under a debugger.
void attachConsole();

// Dark or light title bar after the system's app mode.
void applyTitleBarTheme(QWidget &window);

// COM for this thread, as a single-threaded apartment, for the object's lifetime.
class ComApartment {
public:
    ComApartment();
    ~ComApartment();
    ComApartment(const ComApartment &) = delete;
    ComApartment &operator=(const ComApartment &) = delete;

private:
    bool m_initialised = false;
};

} // namespace zemarill
