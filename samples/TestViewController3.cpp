/*
 * Registers the screen; on load, titleFor builds a 200-point sample button's title from yueCheType
 * and timeStr.
 */
#include "samples/TestViewController3.h"

#include "platform/ClassRegistry.h"
#include "samples/SampleButton.h"

void TestViewController3::registerClass() { UI_REGISTER_CLASS(TestViewController3); }

// Only the exact kinds "1", "2" and "3" get a prefix: kind "2" with time "9:00" gives
// "自由约车>>>9:00".
QString TestViewController3::titleFor(const QString& yueCheType, const QString& timeStr) {
    QString prefix;
    if (yueCheType == u"1")
        prefix = QStringLiteral("普通约车>>>");
    else if (yueCheType == u"2")
        prefix = QStringLiteral("自由约车>>>");
    else if (yueCheType == u"3")
        prefix = QStringLiteral("查看评论>>>");
    return prefix + timeStr;
}

void TestViewController3::viewDidLoad() { addSampleButton(view(), 200, titleFor(yueCheType, timeStr)); }
