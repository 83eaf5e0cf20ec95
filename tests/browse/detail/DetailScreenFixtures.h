#pragma once
#include "model/WandeloInfoDetail.h"

#include <QStringList>

class QWidget;

// Small route details for the route detail suites, and a readable dump of what a section body
// or a view shows.
namespace DetailScreenFixtures {

// A two-day route with every section: features, an itinerary (day 1 with breakfast and supper
// and lodging, day 2 untitled without meals or lodging), a booking guide whose second paragraph
// has no title, two price explanations and an agency with every contact row.
[[nodiscard]] WandeloInfoDetail fullDetail(int routeId = 20001);

// An agency with every field filled; tests blank or drop single fields.
[[nodiscard]] TravelAgencySummaryInfo fullAgency();

// The texts a view shows from top to bottom: one line per visible label (its text), "---" for
// a separator line; labels at the same height are read left to right.
[[nodiscard]] QStringList shownLines(QWidget *view);

}
