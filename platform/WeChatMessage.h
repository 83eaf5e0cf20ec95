#pragma once
#include <QImage>
#include <QString>

// A media message for WeChat: a web page with a title, a description and a thumbnail.
struct WeChatMediaMessage {
    QString title;
    QString description;
    QImage thumbImage;   // null: no thumbnail
    QString webpageUrl;
};

// A request: one the program sends to WeChat (a text or a media message to a chat or to
// moments), or one WeChat sends to the program (asking for content, or showing content).
struct WeChatRequest {
    enum class Kind { SendMessage, GetMessage, ShowMessage, Other };
    enum Scene { SceneSession = 0, SceneTimeline = 1 };
    Kind kind = Kind::SendMessage;
    bool bText = true;   // text message (true) or media message (false)
    QString text;
    WeChatMediaMessage message;
    int scene = SceneSession;
};

// A response: WeChat's answer to a sent message or to an authorisation, or the program's
// answer to a request from WeChat (a media message, text flag off).
struct WeChatResponse {
    enum class Kind { SendMessage, GetMessage, Auth, Other };
    Kind kind = Kind::SendMessage;
    int errCode = 0;     // WeChatClient::ErrCode
    QString errStr;
    bool bText = false;
    QString text;
    WeChatMediaMessage message;
};
