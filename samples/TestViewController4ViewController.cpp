/*
 * Registers the screen by name; it adds nothing to the base view controller.
 */
#include "samples/TestViewController4ViewController.h"

#include "platform/ClassRegistry.h"

void TestViewController4ViewController::registerClass() { UI_REGISTER_CLASS(TestViewController4ViewController); }
