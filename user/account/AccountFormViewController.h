#pragma once
#include "platform/ui/TableView.h"
#include "platform/ui/TableViewDataSource.h"
#include "platform/ui/TableViewDelegate.h"
#include "platform/ui/ViewController.h"

#include <QRect>
#include <QString>

class Button;
class UITableViewPropertyCell;

// The base of the account screens: a grouped table over the tiled background that fills the
// screen, the screen's own form cells lent to it, and the pieces every form is made of (an
// input row, a button on stretchable pictures, ending all editing, going back).
class AccountFormViewController : public ViewController, public TableViewDataSource, public TableViewDelegate {
    Q_OBJECT
public:
    explicit AccountFormViewController(QWidget *parent = nullptr);
    ~AccountFormViewController() override;

    [[nodiscard]] TableView *tableView();  // loads the view

    // Takes the focus from every field of the screen (the keyboard goes away).
    void endEditing();

    // Selecting a row ends all editing.
    void didSelectRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override;

protected:
    void loadView() override;
    void resizeEvent(QResizeEvent *event) override;

    // An input row kept by this screen: the title on the left, an empty field beside it.
    UITableViewPropertyCell *makeInputCell(int leftMargin, int titleWidth, const QString &title,
                                           const QString &placeholder, bool secure = false);
    // A button in the parent on the stretchable pictures (caps 10 and 10) and its pressed form.
    static Button *makeButton(QWidget *parent, const QRect &frame, const QString &title, const QString &picture,
                              const QString &pressedPicture);
    static void setButtonPictures(Button *button, const QString &picture, const QString &pressedPicture);
    // A clear footer view of the given height, as wide as the screen, kept by this screen.
    QWidget *makeFooter(int height);
    // Pops this screen, animated; closes the modal presentation when it is alone on its stack.
    void back();

private:
    TableView *table_ = nullptr;
};
