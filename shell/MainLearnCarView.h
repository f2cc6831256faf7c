#pragma once
// The learning page of the hub's scene: a plain view that says in the log when a scene made it.
#include "platform/View.h"

class MainLearnCarView : public ui::View {
public:
    // Enters the class for scenes.
    static void registerClass();

    using View::View;
    const char* className() const override { return "MainLearnCarView"; }

    void awakeFromNib() override;
};
