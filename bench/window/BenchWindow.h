// The main window with the real Qt services, its prompt answered with the big DLL and its message
// boxes counted, so that the benchmarks run its commands without waiting for a user.
#pragma once

#include "window/ApiListBox.h"
#include "window/QtWindowServices.h"
#include "window/frmViewAPIs.h"

#include <QApplication>

#include <memory>
#include <stdexcept>

namespace orvane {

inline const Text BigDll = u"" ORVANE_BIG_DLL;

// The real services with the prompt answered at once and the message boxes counted, so the
// commands run without waiting for a user.
class AnsweringServices : public QtWindowServices {
public:
    using QtWindowServices::QtWindowServices;

    Text InputBox(const Text&, const Text&, const Text&) override { return Answer; }
    void MsgBox(const Text&, std::int32_t, const std::optional<Text>&) override { ++Boxes; }

    Text Answer;
    int Boxes = 0;
};

struct BenchWindow {
    BenchWindow()
        : Window([this](QWidget& window, ApiListBox& list) {
              auto services = std::make_unique<AnsweringServices>(window, list);
              Services = services.get();
              List = &list;
              return services;
          }) {
        Window.show();
        QApplication::processEvents();
    }

    void Open() {
        Services->Answer = BigDll;
        Window.cmdViewAPIs_Click();
        if (Services->Boxes != 0)
            throw std::runtime_error("listing the big DLL failed; is orvane_big_dll built?");
    }

    AnsweringServices* Services = nullptr;
    ApiListBox* List = nullptr;
    frmViewAPIs Window;
};

} // namespace orvane
