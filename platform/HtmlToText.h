#pragma once
#include <QString>

// Turns an HTML fragment from the service into its plain text: tags go, entities are decoded,
// block ends and <br> become line breaks, scripts, styles and pictures leave nothing. The
// fragment is only parsed, never laid out or rendered, so nothing it names is fetched.
class HtmlToText final {
public:
    [[nodiscard]] static QString plainText(const QString &html);
};
