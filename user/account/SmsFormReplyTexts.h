#pragma once
#include <QString>

// The notices that sign-up and reset share for the codes of "regist" and "resetpwd"; the two
// differ only for 8 and 14. Null for a code outside the table.
namespace SmsFormReplyTexts {
[[nodiscard]] QString common(int code);
}
