#pragma once

// Fills the hand-overs between the browsing screens and the account screens: the route
// detail's login form, the main page's account menu and the profile's city picker.
void installAccountHandOvers();
