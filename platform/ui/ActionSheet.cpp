/*
 * Builds a sheet of buttons at the bottom of its overlay and reports the pressed one by index. The
 * constructor fixes the index order in buttonTitles_, which the layout, the button names and the
 * delegate calls all rely on. showInView() adds the sheet to a shared list of visible sheets, and
 * dismiss() or the destructor takes it out. A press closes the sheet first and then makes two
 * delegate calls.
 */
#include "platform/ui/ActionSheet.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr int kMargin = 8;

QList<ActionSheet *> &shownSheets()
{
    static QList<ActionSheet *> list;
    return list;
}

const char *kStyle = R"(
#sheetChoices, #sheetCancelCard { background: #FFFFFF; border-radius: 12px; }
#sheetTitle { font-family: "Noto Sans CJK SC"; font-size: 13px; color: #999999; background: transparent;
    padding: 14px 16px; }
#sheetChoices QPushButton, #sheetCancelCard QPushButton { font-family: "Noto Sans CJK SC"; font-size: 17px;
    color: #1A8FE3; background: transparent; border: none; min-height: 50px; }
#sheetChoices QPushButton[separated="true"] { border-top: 1px solid #E3E5E8; }
#sheetChoices QPushButton[destructive="true"] { color: #FF6A00; }
#sheetCancelCard QPushButton { font-weight: bold; }
#sheetChoices QPushButton:pressed, #sheetCancelCard QPushButton:pressed { background: #F2F3F5; }
)";
}

ActionSheet::ActionSheet(const QString &title, ActionSheetDelegate *delegate, const QString &cancelButtonTitle,
                         const QString &destructiveButtonTitle, const QStringList &otherButtonTitles)
    : title_(title)
{
    setDelegate(delegate);
    // Null, not empty, means "no such button": an empty but non-null title still gets one. With a
    // destructive button, two others and a cancel button, the indexes are 0, 1 and 2, and 3;
    // without the destructive one, cancel is 2.
    if (!destructiveButtonTitle.isNull()) {
        destructiveIndex_ = 0;
        buttonTitles_ << destructiveButtonTitle;
    }
    buttonTitles_ << otherButtonTitles;
    if (!cancelButtonTitle.isNull()) {
        cancelIndex_ = int(buttonTitles_.size());
        buttonTitles_ << cancelButtonTitle;
    }
}

// A sheet destroyed along with its window has not gone through dismiss(), so it must leave the
// list here or a dangling pointer would stay in it.
ActionSheet::~ActionSheet() { shownSheets().removeAll(this); }

void ActionSheet::setDelegate(ActionSheetDelegate *delegate)
{
    delegate_.reset(delegate);
}

ActionSheetDelegate *ActionSheet::delegate() const
{
    return delegate_.get();
}

QString ActionSheet::buttonTitleAtIndex(int index) const
{
    return index >= 0 && index < buttonTitles_.size() ? buttonTitles_.at(index) : QString();
}

QList<ActionSheet *> ActionSheet::visibleSheets() { return shownSheets(); }

void ActionSheet::showInView(QWidget *view)
{
    // The sheet is listed only if present() reports success.
    if (present(view ? view->window() : nullptr))
        shownSheets().append(this);
}

void ActionSheet::dismiss()
{
    shownSheets().removeAll(this);
    withdraw();
}

void ActionSheet::buildContent()
{
    sheet_ = new QFrame(this);
    sheet_->setObjectName(QStringLiteral("sheet"));
    sheet_->setStyleSheet(QString::fromLatin1(kStyle));
    auto *column = new QVBoxLayout(sheet_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(kMargin);

    auto makeButton = [this](QWidget *parent, int index) {
        auto *button = new QPushButton(buttonTitles_.at(index), parent);
        button->setObjectName(QStringLiteral("sheetButton%1").arg(index));
        button->setFocusPolicy(Qt::NoFocus);
        button->setCursor(Qt::PointingHandCursor);
        // The index is captured by value, so each button keeps reporting its own position in
        // buttonTitles_.
        connect(button, &QPushButton::clicked, this, [this, index] { buttonPressed(index); });
        return button;
    };

    // The upper card is left out when it would be empty: with no title and just a cancel button,
    // the test is 1 > 1 and fails.
    const bool hasChoices = !title_.isEmpty() || buttonTitles_.size() > (cancelIndex_ >= 0 ? 1 : 0);
    if (hasChoices) {
        auto *choices = new QFrame(sheet_);
        choices->setObjectName(QStringLiteral("sheetChoices"));
        auto *list = new QVBoxLayout(choices);
        list->setContentsMargins(0, 0, 0, 0);
        list->setSpacing(0);
        bool first = true;
        if (!title_.isEmpty()) {
            auto *label = new QLabel(title_, choices);
            label->setObjectName(QStringLiteral("sheetTitle"));
            // Plain text keeps markup in a title from being interpreted.
            label->setTextFormat(Qt::PlainText);
            label->setAlignment(Qt::AlignCenter);
            label->setWordWrap(true);
            list->addWidget(label);
            first = false;
        }
        for (int i = 0; i < buttonTitles_.size(); ++i) {
            // Cancel is skipped but still counted, so the other buttons keep their indexes; it
            // gets a card of its own below.
            if (i == cancelIndex_)
                continue;
            QPushButton *button = makeButton(choices, i);
            // The first row of the card has no line above it. The style sheet selects on these
            // properties, so they are set before the button is first shown; a later change would
            // need the style applied again.
            button->setProperty("separated", !first);
            button->setProperty("destructive", i == destructiveIndex_);
            list->addWidget(button);
            first = false;
        }
        column->addWidget(choices);
    }
    if (cancelIndex_ >= 0) {
        auto *card = new QFrame(sheet_);
        card->setObjectName(QStringLiteral("sheetCancelCard"));
        auto *list = new QVBoxLayout(card);
        list->setContentsMargins(0, 0, 0, 0);
        list->addWidget(makeButton(card, cancelIndex_));
        column->addWidget(card);
    }
    layoutContent();
}

void ActionSheet::layoutContent()
{
    // There is nothing to place until buildContent() has run.
    if (!sheet_)
        return;
    sheet_->setFixedWidth(width() - 2 * kMargin);
    // The width is fixed first because the height of a wrapped title depends on it, and the height
    // is needed to place the sheet. In a 375 by 667 overlay a sheet 160 high becomes 359 wide and
    // moves to (8, 499).
    sheet_->adjustSize();
    sheet_->move(kMargin, height() - kMargin - sheet_->height());
}

void ActionSheet::buttonPressed(int index)
{
    // A further click on a sheet that is already withdrawn is ignored, so the delegate hears of
    // one press only.
    if (isWithdrawn())
        return;
    dismiss();
    QPointer<ActionSheet> self(this);  // a delegate may close the window that holds the sheet
    if (ActionSheetDelegate *d = delegate())
        d->actionSheetClickedButtonAtIndex(this, index);
    // If the first call destroyed the sheet, even reading delegate() would touch freed memory.
    // Otherwise the delegate is looked up again, as that call may have destroyed or replaced it.
    if (!self)
        return;
    if (ActionSheetDelegate *d = delegate())
        d->actionSheetDidDismissWithButtonIndex(this, index);
}
