#pragma once
#include <QString>
#include <memory>
#include "core/ServiceCall.h"
#include <optional>

class HttpRequest;

// The account calls: logging in (with a password or the auto-login code), the mobile's
// verification code, registering and resetting the password with it, changing the password,
// the profile, logging out and the feedback guestbook.
class AccountCalls final {
public:
    // What a profile edit sends; a value left out is not sent.
    struct ProfileEdit {
        std::optional<QString> mobile;
        std::optional<QString> email;
        QString contactName;
        int sex = 0;
        int zoneId = 0;
    };

    [[nodiscard]] static std::shared_ptr<HttpRequest> login(const QString &userName, const QString &password);
    [[nodiscard]] static std::shared_ptr<HttpRequest> autoLogin(const QString &code);
    [[nodiscard]] static std::shared_ptr<HttpRequest> verificationCode(int idType, const QString &mobile);
    // Registering or resetting the password (`call`) with the code sent to the mobile; the
    // confirmation is sent when given.
    [[nodiscard]] static std::shared_ptr<HttpRequest> withVerificationCode(ServiceCall call, const QString &mobile,
                                                                           const QString &password,
                                                                           const std::optional<QString> &confirmation,
                                                                           const QString &code);
    [[nodiscard]] static std::shared_ptr<HttpRequest> changePassword(const QString &userName, const QString &oldPassword,
                                                                     const QString &password, const QString &confirmation);
    [[nodiscard]] static std::shared_ptr<HttpRequest> profile();
    [[nodiscard]] static std::shared_ptr<HttpRequest> editProfile(const ProfileEdit &edit);
    [[nodiscard]] static std::shared_ptr<HttpRequest> logout();
    [[nodiscard]] static std::shared_ptr<HttpRequest> feedback(const QString &content, const QString &app,
                                                               const QString &contact);
};
