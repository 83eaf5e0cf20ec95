/*
 * Takes a comment and an optional contact, sends them in one request and turns the reply code into
 * a notice. The hint is real text inside the comment field, so showPlachHolder_ records whether
 * the field holds no user input; the event filter, the textChanged handler and showHint keep that
 * flag right, and commit relies on it. A successful reply closes the screen, while other results
 * leave the form open with its text.
 */
#include "user/more/FeedbackViewController.h"

#include "core/AccountCalls.h"
#include "core/ProgressHUDHelper.h"
#include "core/ReplyText.h"
#include "core/RespondDataHelper.h"

#include "platform/Analytics.h"
#include "platform/Log.h"
#include "platform/ui/DeviceProfile.h"
#include "platform/ui/NavigationController.h"
#include "platform/ui/Button.h"
#include "uikit/PatternBackground.h"
#include "uikit/UINavigationBarCustom.h"
#include "uikit/MoreCellStyle.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSysInfo>

namespace {
const QString kEmptyNotice = QStringLiteral("还是说点啥吧... ^ ^");
const QString kBorder = QStringLiteral("border: 1px solid rgb(211,211,211); border-radius: 3px; background: white;");

void feedbackEvent(const QString &label) { Analytics::Instance().event(QStringLiteral("feedback"), label); }
}

const QString FeedbackViewController::kHint =
    QStringLiteral("在此写下您的体验和意见，可以帮助我们改进本产品，以便更好的服务您和其他用户。");

FeedbackViewController::FeedbackViewController(QWidget *parent) : ViewController(parent)
{
    // Counted when the object is constructed, not when the view loads or appears.
    feedbackEvent(QStringLiteral("进入"));
}

FeedbackViewController::~FeedbackViewController() = default;

QString FeedbackViewController::appDescription()
{
    // Both values go into one arg() call, which fills the places in a single pass, so a percent
    // sign in the device name cannot be taken for a place marker.
    return QStringLiteral("dev:%1, os:%2")
        .arg(QStringLiteral("phone %1").arg(DeviceProfile::current().name()), QSysInfo::productType());
}

void FeedbackViewController::viewDidLoad()
{
    UINavigationBarCustom::customNavBackBtnWithTitle(QStringLiteral("更多"), this, this, &FeedbackViewController::back);
    setup();
}

void FeedbackViewController::setup()
{
    setTitle(QStringLiteral("反馈意见"));
    PatternBackground::fill(view());
    const int width = view()->width();

    feedbackInput_ = new QPlainTextEdit(view());
    feedbackInput_->setObjectName(QStringLiteral("feedbackInput"));
    feedbackInput_->setGeometry(10, 10, width - 20, 90);
    QFont font = feedbackInput_->font();
    font.setPixelSize(17);
    feedbackInput_->setFont(font);
    feedbackInput_->setStyleSheet(QStringLiteral("QPlainTextEdit { %1 }").arg(kBorder));
    feedbackInput_->installEventFilter(this);
    // Only text that appears while the field has focus counts as typed. showHint(true) also fires
    // this signal, but it runs when the field is not focused, so the hint does not clear the flag.
    connect(feedbackInput_, &QPlainTextEdit::textChanged, this, [this] {
        if (!feedbackInput_->toPlainText().isEmpty() && feedbackInput_->hasFocus())
            showPlachHolder_ = false;
    });
    showHint(true);

    contactInput_ = new QLineEdit(view());
    contactInput_->setObjectName(QStringLiteral("contactInput"));
    contactInput_->setGeometry(10, 110, width - 20, 35);
    contactInput_->setClearButtonEnabled(true);
    contactInput_->setStyleSheet(QStringLiteral("QLineEdit { %1 padding-left: 8px; }").arg(kBorder));
    contactInput_->setPlaceholderText(QStringLiteral("输入手机号或邮箱（选填）"));
    contactInput_->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Digits are among the characters of an email address, so a phone number can be entered as
    // well.
    contactInput_->setInputMethodHints(Qt::ImhEmailCharactersOnly);
    connect(contactInput_, &QLineEdit::returnPressed, this, &FeedbackViewController::contactInputDone);

    Button *submit = UINavigationBarCustom::customNavigationCtrllerRightItemWithDefaultImage(this, QStringLiteral("提交"));
    submit->setObjectName(QStringLiteral("submitButton"));
    connect(submit, &Button::clicked, this, &FeedbackViewController::commit);
}

// Sets flag, colour and, when showing, the text. Hiding does not remove the hint, so the caller
// has to clear the field itself.
void FeedbackViewController::showHint(bool show)
{
    showPlachHolder_ = show;
    QPalette palette = feedbackInput_->palette();
    // The field's style sheet names no text colour, which leaves grey and black to the palette.
    palette.setColor(QPalette::Text, show ? QColor(0x99, 0x99, 0x99) : QColor(Qt::black));
    feedbackInput_->setPalette(palette);
    if (show)
        feedbackInput_->setPlainText(kHint);
}

bool FeedbackViewController::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == feedbackInput_) {
        switch (event->type()) {
        case QEvent::FocusIn:
            if (showPlachHolder_) {
                // clear() fires textChanged with empty text, which the handler ignores.
                // showHint(false) is called for the black colour, but it also drops the flag, so
                // the flag is raised again: a focused field with nothing typed still counts as
                // empty.
                feedbackInput_->clear();
                showHint(false);
                showPlachHolder_ = true;  // until the user types
            }
            break;
        case QEvent::FocusOut:
            // Covers both a field left untouched and one whose typed text was deleted again. In
            // the second case the flag was already false, and showHint raises it.
            if (feedbackInput_->toPlainText().isEmpty())
                showHint(true);
            break;
        case QEvent::KeyPress: {
            const int key = static_cast<QKeyEvent *>(event)->key();
            // The return key ends editing; the comment never holds a typed line break.
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                feedbackInput_->clearFocus();
                // Returning true keeps the key from the editor, which would otherwise insert a
                // line break.
                return true;
            }
            break;
        }
        default:
            break;
        }
    }
    // The focus cases break instead of returning true, so the editor still gets those events and
    // handles its cursor as usual.
    return ViewController::eventFilter(watched, event);
}

void FeedbackViewController::mousePressEvent(QMouseEvent *event)
{
    // A press on the bare page ends editing; the loss of focus brings the hint back if the comment
    // is empty.
    feedbackInput_->clearFocus();
    contactInput_->clearFocus();
    ViewController::mousePressEvent(event);
}

void FeedbackViewController::back() { navigationController()->popViewControllerAnimated(true); }

void FeedbackViewController::contactInputDone() { contactInput_->clearFocus(); }

void FeedbackViewController::commit()
{
    // Losing focus runs the filter at once, so an empty comment has already been replaced by the
    // hint when the text is read below. That is why the flag is tested as well as the text:
    // without it the hint itself would be sent as the comment.
    feedbackInput_->clearFocus();
    contactInput_->clearFocus();
    const QString comment = feedbackInput_->toPlainText();
    if (showPlachHolder_ || comment.isEmpty()) {
        ProgressHUDHelper::showNotice(kEmptyNotice, 1.0);
        return;
    }
    // The contact is passed as it stands and may be empty, since only the comment is required.
    feedbackRequest_.start(AccountCalls::feedback(comment, appDescription(), contactInput_->text()), this);
    ProgressHUDHelper::showHUDViewForView(view(), QStringLiteral("正在提交反馈..."));
    feedbackEvent(QStringLiteral("开始提交"));
}

void FeedbackViewController::requestFinished(HttpRequest *request)
{
    // Replies to a request the slot does not hold are ignored before the progress overlay is
    // touched, so they cannot hide the overlay of the current one.
    if (!feedbackRequest_.holds(request))
        return;
    ProgressHUDHelper::hideHUD();
    const int code = RespondDataHelper::parseFeedbackRespondRequest(request);
    // 1 is accepted, 2 an empty comment and 3 a repeat within three minutes. Only 1 leaves the
    // screen; after the others the user can edit and submit again.
    switch (code) {
    case 1:
        feedbackEvent(QStringLiteral("提交成功"));
        navigationController()->popViewControllerAnimated(true);
        ProgressHUDHelper::showNotice(QStringLiteral("提交成功，感谢您的反馈 : )"), 1.2);
        break;
    case 2:
        ProgressHUDHelper::showNotice(kEmptyNotice, 1.2);
        break;
    case 3:
        ProgressHUDHelper::showNotice(QStringLiteral("重复提交，3分钟内只允许提交一次"), 1.2);
        break;
    default:
        // An error page shows its text, cut short.
        ProgressHUDHelper::showNotice(ReplyText::shown(request), 1.2);
        break;
    }
}

void FeedbackViewController::requestFailed(HttpRequest *request)
{
    if (!feedbackRequest_.holds(request))
        return;
    ProgressHUDHelper::hideHUD();
    ProgressHUDHelper::showNetError();
    // The line holds the tag and the error text, but neither the comment nor the contact, which
    // stay out of the log.
    Log::write(QStringLiteral("RequestFailed: tag=%1  error=%2").arg(request->tag()).arg(request->errorText()));
}
