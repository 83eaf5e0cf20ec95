#include "StandInApis.h"

void registerStandInApis(StandInService &service)
{
    registerConfigApi(service);
    registerAccountApi(service);
    registerMainPageApi(service);
    registerGeocoderApi(service);
}
