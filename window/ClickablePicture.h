// A picture that raises a click event and shows its own mouse pointer while over it.
#pragma once

#include <QLabel>

namespace orvane {

class ClickablePicture : public QLabel {
    Q_OBJECT

public:
    explicit ClickablePicture(QWidget* parent = nullptr);

signals:
    void Clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    bool Pressed = false;
};

} // namespace orvane
