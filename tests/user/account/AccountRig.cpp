#include "AccountRig.h"

#include "core/BusiManager.h"
#include "core/NoticeRecorder.h"
#include "core/ReplyCode.h"
#include "support/OnlineTestSupport.h"
#include "core/RespondDataHelper.h"
#include "core/ServiceCall.h"
#include "core/UserInfo.h"
#include "platform/ui/AlertView.h"
#include "platform/ui/OverlayHost.h"
#include "platform/ui/ProgressHUD.h"
#include "platform/ui/TransitionQueue.h"
#include "platform/ui/UiStyle.h"
#include "platform/ui/Button.h"
#include "uikit/UITableViewPropertyCell.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QtTest>

AccountRig::AccountRig()
{
    root = new ViewController;
    root->setTitle(QStringLiteral("首页"));
    ok = ok && showStack(root);
}

AccountRig::~AccountRig()
{
    for (AlertView *a : AlertView::visibleAlerts())
        a->dismiss();
}

// The result is a reference, so a test can still change the account afterwards, for instance its
// user name or its lock.
StandInAccount &AccountRig::makeAccount(const QString &mobile, const QString &password)
{
    StandInAccount account;
    account.username = mobile;
    account.mobile = mobile;
    account.contactName = QStringLiteral("测试用户");
    account.setPassword(password);
    account.editableFields = {QStringLiteral("user_email")};
    return service->addAccount(account);
}

int AccountRig::calls(const QString &method) const
{
    return int(service->requests(QStringLiteral("ios_account"), method).size());
}

bool AccountRig::waitForCalls(const QString &method, int count)
{
    return QTest::qWaitFor([&] { return calls(method) >= count; }, 10000);
}

StandInRequest AccountRig::lastCall(const QString &method) const
{
    const auto list = service->requests(QStringLiteral("ios_account"), method);
    // A method not called yet yields a default request, since last() must not be used on an empty
    // list.
    return list.isEmpty() ? StandInRequest() : list.last();
}

QString AccountRig::progressText() const
{
    for (ProgressHUD *hud : window->findChildren<ProgressHUD *>())
        if (hud->mode() == ProgressHUD::Mode::Indeterminate)
            return hud->labelText();
    return {};
}

bool AccountRig::waitForReply()
{
    // This passes at once when no overlay is up, so the action must have raised it before the
    // call. The screens settle after a timeout too; only the result tells the two apart.
    const bool done = QTest::qWaitFor([this] { return progressText().isEmpty(); }, 10000);
    settle();
    return done;
}

QString AccountRig::lastNotice()
{
    const auto &entries = NoticeRecorder::Instance().entries();
    return entries.isEmpty() ? QString() : entries.last().text;
}

double AccountRig::lastNoticeSeconds()
{
    const auto &entries = NoticeRecorder::Instance().entries();
    return entries.isEmpty() ? 0 : entries.last().duration;
}

void AccountRig::type(UITableViewPropertyCell *cell, const QString &text)
{
    QLineEdit *field = cell->propertyValueField();
    field->setFocus();
    field->selectAll();
    // The selection is deleted first, so an empty text leaves the field empty.
    QTest::keyClick(field, Qt::Key_Delete);
    // Key by key, also for characters outside Latin-1 (as an input method delivers them).
    for (const QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(field, &press);
        QKeyEvent release(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
        QCoreApplication::sendEvent(field, &release);
    }
}

void AccountRig::press(Button *button)
{
    // A failed check returns from this helper only; the calling test runs on with the failure
    // recorded.
    QVERIFY(button);
    QVERIFY(button->isVisible());
    QTest::mouseClick(button, Qt::LeftButton);
}

bool AccountRig::logInDirectly(const QString &user, const QString &password)
{
    const int code = logInThroughService(user, password);
    return code == ReplyOk || code == ReplyLoginRepeated;
}
