/*
 * Moves the given city pointer into the criteria; the others start at their in-class defaults.
 */
#include "model/WandeloSearchInfo.h"

#include <utility>

WandeloSearchInfo::WandeloSearchInfo(CityInfoPtr departingCity) : departingCity(std::move(departingCity)) {}
