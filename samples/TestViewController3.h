#pragma once
// A test screen: a white view with one purple button titled by the booking kind and a time
// ("普通约车>>>", "自由约车>>>" or "查看评论>>>" before the time; the time alone for any other kind).
#include "platform/ViewController.h"

#include <QString>

class TestViewController3 : public ui::ViewController {
public:
    static void registerClass();
    const char* className() const override { return "TestViewController3"; }
    void viewDidLoad() override;

    QString timeStr;
    QString yueCheType;

    // The button's title for a kind and a time.
    static QString titleFor(const QString& yueCheType, const QString& timeStr);
};
