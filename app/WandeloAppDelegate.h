#pragma once
#include <QObject>
#include <memory>

class QWidget;

// The application delegate: builds the window and its navigation stack at launch.
class WandeloAppDelegate final : public QObject {
    Q_OBJECT
public:
    WandeloAppDelegate();
    ~WandeloAppDelegate() override;
    void didFinishLaunching();

private:
    std::unique_ptr<QWidget> window_;
};
