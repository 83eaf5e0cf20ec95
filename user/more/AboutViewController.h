#pragma once
#include "platform/ui/ViewController.h"

class ScrollView;

// "关于我们": the site's logo and a short description of it.
class AboutViewController final : public ViewController {
    Q_OBJECT
public:
    static const QString kDescription;

    explicit AboutViewController(QWidget *parent = nullptr);
    ~AboutViewController() override;

    void back();

protected:
    void viewDidLoad() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    ScrollView *scrollView_ = nullptr;
};
