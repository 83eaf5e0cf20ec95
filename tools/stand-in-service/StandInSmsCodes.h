#pragma once
#include <QList>
#include <QString>

// The SMS verification codes the service has sent ("getcode"), so that tests can read the code
// a user would have received. A code stays valid for its mobile number and kind until a
// sign-up or reset uses it, or a newer code replaces it.
// Module state of the service (`call.service->state<StandInSmsCodes>()`).
class StandInSmsCodes final {
public:
    enum Kind { SignUp = 0, Reset = 1 };  // the "idtype" of "getcode"
    struct Sent {
        QString mobile;
        int kind = SignUp;
        QString code;
    };

    // A new six-digit code for the number, recorded as sent.
    QString send(const QString &mobile, int kind);
    // The last code sent for the number and kind that is still valid; empty when none.
    [[nodiscard]] QString validCode(const QString &mobile, int kind) const;
    [[nodiscard]] bool accepts(const QString &mobile, int kind, const QString &code) const;
    void useUp(const QString &mobile, int kind);
    [[nodiscard]] const QList<Sent> &sent() const { return sent_; }  // oldest first

    // While down, "getcode" answers that the message could not be sent.
    bool gatewayDown = false;

private:
    QList<Sent> sent_;
    QList<Sent> valid_;
};
