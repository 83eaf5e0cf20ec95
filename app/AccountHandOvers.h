#pragma once

// Fills the hand-overs through which the browsing screens reach the account screens: the
// route detail's login form.
void installAccountHandOvers();
