#include "enrolment/EnrolmentRegistration.h"

void registerEnrolmentClasses() {}
