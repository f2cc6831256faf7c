#pragma once
// The outlets and actions that every hour-slot booking scene binds the same way: the day label,
// the page, the ten slot buttons, the submit button and the ten slot actions. A screen of the
// family binds them with its own after registering its class.
#include "booking/HourSlotBookingController.h"
#include "platform/Binding.h"
#include "platform/Button.h"
#include "platform/Label.h"
#include "platform/ScrollView.h"

template <class Screen>
void bindSlotFamily(ui::ClassBindingBuilder<Screen>& builder) {
    using Family = HourSlotBookingController;
    auto outlet = [&builder]<class V>(const char* name, std::weak_ptr<V> Family::*field) {
        builder.outlet(QString::fromLatin1(name), static_cast<std::weak_ptr<V> Screen::*>(field));
    };
    auto action = [&builder](const char* name, void (Family::*member)()) {
        builder.action(QString::fromLatin1(name), static_cast<void (Screen::*)()>(member));
    };
#define SLOT_FAMILY_OUTLET(member) outlet(#member, &Family::member);
#define SLOT_FAMILY_ACTION(member) action(#member, &Family::member);
    SLOT_FAMILY_OUTLET(timeLable)
    SLOT_FAMILY_OUTLET(scrollerView)
    SLOT_FAMILY_OUTLET(eightBtn)
    SLOT_FAMILY_OUTLET(nineBtn)
    SLOT_FAMILY_OUTLET(tenBtn)
    SLOT_FAMILY_OUTLET(elevenBtn)
    SLOT_FAMILY_OUTLET(twelveBtn)
    SLOT_FAMILY_OUTLET(thirteenBtn)
    SLOT_FAMILY_OUTLET(fourteenBtn)
    SLOT_FAMILY_OUTLET(fifteenBtn)
    SLOT_FAMILY_OUTLET(sixteenBtn)
    SLOT_FAMILY_OUTLET(seventeenBtn)
    SLOT_FAMILY_ACTION(submit)
    SLOT_FAMILY_ACTION(clickEightBtn)
    SLOT_FAMILY_ACTION(clickNineBtn)
    SLOT_FAMILY_ACTION(clickTenBtn)
    SLOT_FAMILY_ACTION(clickElevenBtn)
    SLOT_FAMILY_ACTION(clickTwelveBtn)
    SLOT_FAMILY_ACTION(clickThirteenBtn)
    SLOT_FAMILY_ACTION(clickFourteenBtn)
    SLOT_FAMILY_ACTION(clickFifteenBtn)
    SLOT_FAMILY_ACTION(clickSixteenBtn)
    SLOT_FAMILY_ACTION(clickSeventeenBtn)
#undef SLOT_FAMILY_OUTLET
#undef SLOT_FAMILY_ACTION
}
