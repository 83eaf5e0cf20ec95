#pragma once
#include "model/WandeloInfoDetail.h"

#include <QString>

// A readable text of every field of a route detail, for comparing with the expected-contents
// files beside the fixtures. Absent texts show as (absent), empty ones as "".
QString dumpDetail(const WandeloInfoDetail &detail);
