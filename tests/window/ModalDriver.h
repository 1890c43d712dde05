// Drives the real modal dialogs: each step runs on the next modal widget that opens, from a
// timer, since the dialog's own event loop holds the test's call until it closes.
#pragma once

#include <QApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <ostream>

// Lets test failures print Qt's text readably.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}

namespace orvane::testing {

class ModalDriver {
public:
    using Step = std::function<void(QWidget& Modal)>;

    explicit ModalDriver(std::deque<Step> Steps) : Steps(std::move(Steps)) {
        Clock.start();
        QObject::connect(&Timer, &QTimer::timeout, [this] { Tick(); });
        Timer.start(5);
    }
    ~ModalDriver() { EXPECT_TRUE(Steps.empty()) << Steps.size() << " dialogs never opened"; }

private:
    void Tick() {
        QWidget* modal = QApplication::activeModalWidget();
        if (modal != nullptr && modal != Handled && !Steps.empty()) {
            Handled = modal;
            Step step = std::move(Steps.front());
            Steps.pop_front();
            step(*modal);
        } else if (modal != nullptr && Clock.elapsed() > 10'000) {
            // A dialog nobody answers: close it rather than hang the test.
            ADD_FAILURE() << "an unexpected dialog: " << modal->windowTitle().toStdString();
            modal->close();
        }
    }

    std::deque<Step> Steps;
    QPointer<QWidget> Handled;
    QElapsedTimer Clock;
    QTimer Timer;
};

} // namespace orvane::testing
