#pragma once
#include <QJsonObject>

// Business configuration: route types, route kinds, day and price ranges, order states.
// (Placeholder until the configuration model lands: keeps the reply's root.)
class BusiDataDefine final {
public:
    static BusiDataDefine &Instance();
    void updateWithRootDict(const QJsonObject &root) { root_ = root; loadedFromService_ = true; }
    [[nodiscard]] bool loadedFromService() const { return loadedFromService_; }

private:
    QJsonObject root_;
    bool loadedFromService_ = false;
};
