/*
 * Builds a destination option from a reply row or as the fixed first row, leaving name and value
 * to BusiDataProperty.
 */
#include "model/WandeloPickDestinationCell.h"

#include "model/WandeloFieldReader.h"

WandeloPickDestinationCell::WandeloPickDestinationCell(const QJsonObject &dict) : BusiDataProperty(dict)
{
    WandeloFieldReader::readText(dict, QLatin1String("key"), destType);
}

WandeloPickDestinationCell WandeloPickDestinationCell::zero()
{
    WandeloPickDestinationCell cell;
    // Assigns the base part alone; the members of the derived class are set separately below.
    static_cast<BusiDataProperty &>(cell) = BusiDataProperty::zero();
    cell.destType = QStringLiteral("goto");
    cell.isCurrent = true;
    return cell;
}
