#pragma once
void registerBookingClasses();
