#pragma once
#include <QString>

class QWidget;

// The shared progress overlay and timed text notices.
class ProgressHUDHelper final {
public:
    static void showHUDViewForView(QWidget *view);
    static void showHUDViewForView(QWidget *view, const QString &text);
    static void hideHUD();
    static void showNetError();
    static void showNotice(const QString &text, double duration);
    // The notice of a user's change that could not be saved on the device.
    static void showSaveFailed();
    static const QString kSaveFailedText;
};
