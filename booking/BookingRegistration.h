#pragma once
// Enters every screen, cell and view class of the booking and rating screens for the storyboard
// and the nibs. The app calls it once at start.
void registerBookingClasses();
