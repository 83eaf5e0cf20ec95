#pragma once
#include "platform/ui/ViewController.h"

class Button;
class QLabel;
class ScrollView;

// Shows the size of the image cache and clears it (memory, disk contents and expired disk
// entries) once per opening.
class ClearCacheViewController final : public ViewController {
    Q_OBJECT
public:
    explicit ClearCacheViewController(QWidget *parent = nullptr);
    ~ClearCacheViewController() override;

    // "缓存大小: %.2fM" for a size in bytes.
    [[nodiscard]] static QString sizeText(qint64 bytes);

    void clearCachePressed();
    void back();

    [[nodiscard]] bool isCleard() const { return isCleard_; }
    [[nodiscard]] QLabel *cacheSizeLabel() const { return cacheSizeLabel_; }
    [[nodiscard]] Button *clearButton() const { return clearButton_; }

protected:
    void viewDidLoad() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void setup();

    bool isCleard_ = false;
    ScrollView *scrollView_ = nullptr;
    QLabel *cacheSizeLabel_ = nullptr;
    Button *clearButton_ = nullptr;
};
