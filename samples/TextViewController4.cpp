/*
 * Registers the screen by name; on load it adds the shared sample button, 100 points wide, titled
 * "test4".
 */
#include "samples/TextViewController4.h"

#include "platform/ClassRegistry.h"
#include "samples/SampleButton.h"

void TextViewController4::registerClass() { UI_REGISTER_CLASS(TextViewController4); }

void TextViewController4::viewDidLoad() { addSampleButton(view(), 100, QStringLiteral("test4")); }
