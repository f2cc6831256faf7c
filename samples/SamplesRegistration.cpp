/*
 * Enters the eight sample screen classes with the class registry, each through its own
 * registerClass, so the screens can be made by class name.
 */
#include "samples/SamplesRegistration.h"

#include "samples/MapAppSampleScreen.h"
#include "samples/SelectJxViewController.h"
#include "samples/TestViewController.h"
#include "samples/TestViewController2.h"
#include "samples/TestViewController3.h"
#include "samples/TestViewController4ViewController.h"
#include "samples/TextViewController4.h"
#include "samples/comboBoxViewController.h"

// This must run before any of these screens is asked for by name.
void registerSamplesClasses() {
    TestViewController4ViewController::registerClass();
    TextViewController4::registerClass();
    TestViewController2::registerClass();
    TestViewController3::registerClass();
    TestViewController::registerClass();
    SelectJxViewController::registerClass();
    comboBoxViewController::registerClass();
    MapAppSampleScreen::registerClass();
}
