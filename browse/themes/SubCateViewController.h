#pragma once
#include "model/ThemeSubCategory.h"
#include "platform/ui/ViewController.h"

#include <QList>
#include <functional>

class Button;

// The panel that opens below a themed-trip category: its sub-categories as a grid of picture
// tiles, four to a row; a tile reports its index. Its height is 93 per row plus 19.
class SubCateViewController final : public ViewController {
    Q_OBJECT
public:
    static constexpr int kTileHeight = 93;
    static constexpr int kBottomRoom = 19;
    static constexpr int kColumns = 4;

    SubCateViewController(const QList<ThemeSubCategory> &subCates, std::function<void(int index)> opened,
                          QWidget *parent = nullptr);
    ~SubCateViewController() override;

    [[nodiscard]] static int heightFor(qsizetype count);
    [[nodiscard]] QList<Button *> tiles() const { return tiles_; }

protected:
    void viewDidLoad() override;

private:
    QList<ThemeSubCategory> subCates_;
    std::function<void(int)> opened_;
    QList<Button *> tiles_;
};
