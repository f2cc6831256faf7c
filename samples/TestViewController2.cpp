/*
 * Registers the screen by name; on load it adds the shared sample button, 100 points wide, titled
 * "test2".
 */
#include "samples/TestViewController2.h"

#include "platform/ClassRegistry.h"
#include "samples/SampleButton.h"

void TestViewController2::registerClass() { UI_REGISTER_CLASS(TestViewController2); }

void TestViewController2::viewDidLoad() { addSampleButton(view(), 100, QStringLiteral("test2")); }
