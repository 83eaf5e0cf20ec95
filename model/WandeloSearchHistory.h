#pragma once
#include <QString>
#include <QStringList>

// The keywords the user searched routes for, newest first, each once, kept in the Documents
// file "searchHistory". A new keyword and a removal rewrite the file; moving a keyword to the
// front does not (the file catches up at the next write). A change that cannot be saved is undone
// in memory too and reported (false); an unreadable file is kept aside before it is replaced.
class WandeloSearchHistory final {
public:
    static constexpr const char *kFileName = "searchHistory";
    static constexpr const char *kRootKey = "keySearchHistory";

    WandeloSearchHistory();  // loads the stored list
    static WandeloSearchHistory &Instance();

    [[nodiscard]] const QStringList &keywordList() const { return keywordList_; }
    bool addKeyword(const QString &keyword);
    bool removeKeyword(const QString &keyword);
    void bringKeywordToHead(const QString &keyword);

    bool loadFromLocal();
    [[nodiscard]] bool saveToLocal() const;
    [[nodiscard]] static QString storePath();

private:
    QStringList keywordList_;
};
