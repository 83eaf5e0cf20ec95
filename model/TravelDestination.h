#pragma once
#include "model/TravelDestinationInfo.h"

#include <QByteArray>
#include <QJsonArray>
#include <QList>
#include <QString>

// The hot destinations, in the order of their records, shown three to a row; and the program's
// built-in records of them.
class TravelDestination final {
public:
    static constexpr int kPerRow = 3;

    // Replaces the list: one destination per object element; other elements are skipped.
    void updateHotDestinationListWithDictionary(const QJsonArray &records);
    [[nodiscard]] const QList<TravelDestinationInfo> &hotDestinationList() const { return hotDestinationList_; }

    // Rows of three: the destination at (row, column), or null past the end of the list.
    [[nodiscard]] int rowCount() const;
    [[nodiscard]] const TravelDestinationInfo *destinationAt(int row, int column) const;

    // The fifteen built-in records as JSON text; pictures at imageHost + "wan/city/<zone id>.jpg".
    [[nodiscard]] static QByteArray builtInHotDestinationsJson(const QString &imageHost);

private:
    QList<TravelDestinationInfo> hotDestinationList_;
};
