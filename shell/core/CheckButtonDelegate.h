#pragma once
// Whoever a check button tells of its taps. The button has already toggled when it tells; a
// delegate that does not care about taps (a RadioGroup) keeps the default, which does nothing.
class CheckButtonDelegate {
public:
    virtual ~CheckButtonDelegate() = default;
    virtual void checkButtonClicked() {}
};
