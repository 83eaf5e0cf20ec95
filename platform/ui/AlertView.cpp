/*
 * Collects an alert's texts and button titles, turns them into a card and reports which button was
 * pressed. buildContent() creates the widgets, and layoutContent() sizes the card and places it in
 * the cover. The base class puts the cover up and takes it down through present() and withdraw(),
 * while one list shared by the alerts records which are showing. A press runs through
 * buttonPressed(), which closes the alert before it calls the delegate.
 */
#include "platform/ui/AlertView.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <algorithm>

namespace {
constexpr int kCardWidth = 270;
constexpr int kLongRun = 12;

// The text with a zero-width break opportunity inside every run of more than kLongRun
// characters without one, so that a label wraps a long unbroken run instead of cutting it.
QString wrappable(const QString &text)
{
    // With 25 letters in a row, the 13th takes the count past 12, so a break goes in before it and
    // it counts as 1; the next break falls before the 25th. A low surrogate is neither counted nor
    // preceded by a break, which keeps a surrogate pair together.
    QString out;
    out.reserve(text.size() + text.size() / kLongRun);
    int run = 0;
    for (const QChar c : text) {
        if (c.isSpace() || c == QChar(0x200B)) {
            run = 0;
        } else if (!c.isLowSurrogate() && ++run > kLongRun) {
            out += QChar(0x200B);
            run = 1;
        }
        out += c;
    }
    return out;
}
constexpr int kButtonHeight = 44;
constexpr int kMinMargin = 20;

// Alerts are appended as they are shown, which gives visibleAlerts() its oldest-first order.
QList<AlertView *> &shownAlerts()
{
    static QList<AlertView *> list;
    return list;
}

const char *kStyle = R"(
#alertCard { background: #FFFFFF; border-radius: 12px; }
#alertCard QLabel { font-family: "Noto Sans CJK SC"; background: transparent; }
#alertTitle { color: #222222; font-size: 17px; font-weight: bold; }
#alertMessage { color: #666666; font-size: 14px; }
#alertCard QScrollArea, #alertCard QScrollArea > QWidget > QWidget { background: transparent; border: none; }
#alertCard QPushButton { font-family: "Noto Sans CJK SC"; font-size: 17px; color: #1A8FE3;
    background: transparent; border: none; border-top: 1px solid #E3E5E8; min-height: 44px; }
#alertCard QPushButton:pressed { background: #F2F3F5; }
#alertCard QPushButton[cancel="true"] { font-weight: bold; }
#alertCard QPushButton[leftOfPair="true"] { border-right: 1px solid #E3E5E8; }
)";
}

AlertView::AlertView(const QString &title, const QString &message, AlertViewDelegate *delegate,
                     const QString &cancelButtonTitle, const QStringList &otherButtonTitles)
    : title_(title), message_(message)
{
    setDelegate(delegate);
    // A null cancel title means no cancel button: cancelIndex_ stays -1 and the other buttons
    // start at 0. An empty title that is not null still gets its button. With a cancel title and
    // two others, the indexes are 0, 1 and 2.
    if (!cancelButtonTitle.isNull()) {
        cancelIndex_ = 0;
        buttonTitles_ << cancelButtonTitle;
    }
    buttonTitles_ << otherButtonTitles;
}

// Covers an alert destroyed without dismiss(), which would otherwise leave a dangling pointer in
// the list.
AlertView::~AlertView() { shownAlerts().removeAll(this); }

void AlertView::setDelegate(AlertViewDelegate *delegate)
{
    delegate_.reset(delegate);
}

AlertViewDelegate *AlertView::delegate() const
{
    return delegate_.get();
}

int AlertView::addButtonWithTitle(const QString &title)
{
    buttonTitles_ << title;
    return int(buttonTitles_.size()) - 1;
}

QString AlertView::buttonTitleAtIndex(int index) const
{
    return index >= 0 && index < buttonTitles_.size() ? buttonTitles_.at(index) : QString();
}

// Returns a copy, so a caller can dismiss alerts while walking through it.
QList<AlertView *> AlertView::visibleAlerts() { return shownAlerts(); }

void AlertView::show()
{
    if (present(nullptr))
        shownAlerts().append(this);
}

void AlertView::dismiss()
{
    shownAlerts().removeAll(this);
    withdraw();
}

void AlertView::buildContent()
{
    card_ = new QFrame(this);
    card_->setObjectName(QStringLiteral("alertCard"));
    card_->setStyleSheet(QString::fromLatin1(kStyle));
    auto *column = new QVBoxLayout(card_);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto *texts = new QVBoxLayout;
    texts->setContentsMargins(16, 20, 16, 18);
    texts->setSpacing(6);
    if (!title_.isEmpty()) {
        auto *label = new QLabel(wrappable(title_), card_);
        label->setObjectName(QStringLiteral("alertTitle"));
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignHCenter);
        label->setWordWrap(true);
        texts->addWidget(label);
    }
    if (!message_.isEmpty()) {
        auto *label = new QLabel(wrappable(message_));
        label->setObjectName(QStringLiteral("alertMessage"));
        label->setTextFormat(Qt::PlainText);
        label->setAlignment(Qt::AlignHCenter);
        label->setWordWrap(true);
        auto *scroll = new QScrollArea(card_);
        scroll->setObjectName(QStringLiteral("alertMessageArea"));
        scroll->setFrameShape(QFrame::NoFrame);
        scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // The label keeps the size that layoutContent() gives it; a resizable scroll area would
        // override that size.
        scroll->setWidgetResizable(false);
        scroll->setWidget(label);
        texts->addWidget(scroll);
    }
    column->addLayout(texts);

    QBoxLayout *buttons = nullptr;
    if (buttonTitles_.size() == 2)
        buttons = new QHBoxLayout;
    else
        buttons = new QVBoxLayout;
    buttons->setContentsMargins(0, 0, 0, 0);
    buttons->setSpacing(0);
    for (int i = 0; i < buttonTitles_.size(); ++i) {
        auto *button = new QPushButton(buttonTitles_.at(i), card_);
        button->setObjectName(QStringLiteral("alertButton%1").arg(i));
        // The style sheet selects on these two properties, so they are set before the button is
        // first shown; Qt does not restyle a widget when a property changes later.
        button->setProperty("cancel", i == cancelIndex_);
        button->setProperty("leftOfPair", buttonTitles_.size() == 2 && i == 0);
        button->setFocusPolicy(Qt::NoFocus);
        button->setCursor(Qt::PointingHandCursor);
        connect(button, &QPushButton::clicked, this, [this, i] { buttonPressed(i); });
        buttons->addWidget(button);
    }
    column->addLayout(buttons);
    layoutContent();
}

void AlertView::layoutContent()
{
    if (!card_)
        return;
    if (auto *scroll = card_->findChild<QScrollArea *>(QStringLiteral("alertMessageArea"))) {
        const int textWidth = kCardWidth - 32;
        const int rows = buttonTitles_.size() == 2 ? 1 : int(buttonTitles_.size());
        // 20, 18 and 6 repeat the margins and spacing of the text column in buildContent(), so the
        // two places change together. In a cover 568 high, two buttons share one row: the fixed
        // part is 118 and the message gets 568 - 40 - 118 = 410. Three buttons take three rows and
        // leave 322.
        const int fixedPart = 20 + 18 + 6 + 30 + rows * kButtonHeight;
        const int room = std::max(40, height() - 2 * kMinMargin - fixedPart);
        // The text is sized here: when it scrolls, the scroll bar takes its width from the
        // text's, which wraps narrower to stay whole.
        QWidget *text = scroll->widget();
        text->ensurePolished();  // measured in the style sheet's font
        int width = textWidth;
        int wanted = text->heightForWidth(width);
        const bool scrolls = wanted > room;
        if (scrolls) {
            width -= scroll->verticalScrollBar()->sizeHint().width();
            wanted = text->heightForWidth(width);
        }
        scroll->setVerticalScrollBarPolicy(scrolls ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
        text->resize(width, wanted);
        scroll->setFixedHeight(std::min(wanted, room));
    }
    // The width is fixed first, so adjustSize() has only the height left to settle.
    card_->setFixedWidth(kCardWidth);
    card_->adjustSize();
    // A card 200 high in a 320x568 cover lands at (25, 184). One too tall to be centred keeps its
    // top 20 below the cover's edge.
    card_->move((width() - card_->width()) / 2, std::max(kMinMargin, (height() - card_->height()) / 2));
}

// Presses after the alert is withdrawn are dropped, so the delegate hears of one press at most.
// Closing comes first, so during the call the alert is already off the visible list. The alert is
// still used after dismiss(), so withdraw() must not delete it at once.
void AlertView::buttonPressed(int index)
{
    if (isWithdrawn())
        return;
    dismiss();
    if (AlertViewDelegate *d = delegate())
        d->alertViewClickedButtonAtIndex(this, index);
}
