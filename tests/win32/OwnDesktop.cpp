// Runs the suite on a desktop of its own. The processes on one desktop share its one foreground
// window, so windows of other tests running beside these would take the activation, and the
// keyboard focus with it, from the windows under test.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

namespace {

class OwnDesktop : public ::testing::Environment {
public:
    void SetUp() override {
        const std::wstring name = L"orvane-win32-tests-" + std::to_wstring(GetCurrentProcessId());
        const HDESK desktop =
            CreateDesktopW(name.c_str(), nullptr, nullptr, 0, GENERIC_ALL, nullptr);
        ASSERT_NE(desktop, nullptr) << "CreateDesktopW failed: " << GetLastError();
        ASSERT_TRUE(SetThreadDesktop(desktop)) << "SetThreadDesktop failed: " << GetLastError();
    }
};

const auto* const Registered = ::testing::AddGlobalTestEnvironment(new OwnDesktop);

} // namespace
