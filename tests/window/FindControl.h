// Looks up a control of the window by name for a test.
#pragma once

#include <QString>
#include <QWidget>

#include <stdexcept>
#include <string>

namespace orvane::testing {

// The window's control of that name. Throws when there is none: GoogleTest reports the
// exception as a failure of the test, where a null reference would crash the whole run.
template <class Widget> Widget& FindControl(QWidget& window, const char* name) {
    auto* control = window.findChild<Widget*>(QString::fromLatin1(name));
    if (control == nullptr)
        throw std::runtime_error(std::string("the window has no control named ") + name);
    return *control;
}

} // namespace orvane::testing
