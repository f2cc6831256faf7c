#pragma once
// A screen of the coach menu's modules: it shows one day, which the menu sets before handing it
// to the shell.
#include <QString>

class CoachDayScreen {
public:
    virtual ~CoachDayScreen() = default;
    virtual void setCurrentTime(const QString& currentTime) = 0;
};
