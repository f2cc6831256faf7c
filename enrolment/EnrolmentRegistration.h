#pragma once
// Enters every class of the enrolment screens that scenes and nibs name. The app calls it once
// before launching, beside the other folders' register functions; calling it again registers the
// same classes afresh.
void registerEnrolmentClasses();
