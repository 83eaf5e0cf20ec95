#pragma once
#include <QWidget>

// The page indicator of the ad banner: one dot per page, the current one filled white and the
// others dimmed, in a row starting at the left edge.
class AdPageControl final : public QWidget {
    Q_OBJECT
public:
    explicit AdPageControl(QWidget *parent = nullptr);
    ~AdPageControl() override;

    [[nodiscard]] int numberOfPages() const { return numberOfPages_; }
    // Also brings the current page back into range.
    void setNumberOfPages(int pages);
    [[nodiscard]] int currentPage() const { return currentPage_; }
    // Cut to the range of pages.
    void setCurrentPage(int page);

    static constexpr int kDotSize = 6;
    static constexpr int kDotSpacing = 8;
    static constexpr int kLeftMargin = 10;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    int numberOfPages_ = 0;
    int currentPage_ = 0;
};
