/*
 * Registers the demo screen by name and, once its view loads, places one clear-backed drop-down
 * holding "one" at 20,20, sized 280 by 140.
 */
#include "samples/comboBoxViewController.h"

#include "platform/ClassRegistry.h"
#include "samples/ComboBoxView.h"

void comboBoxViewController::registerClass() { UI_REGISTER_CLASS(comboBoxViewController); }

void comboBoxViewController::viewDidLoad() {
    comboBox = ComboBoxView::create(ui::Rect(20, 20, 280, 140));
    comboBox->setBackgroundColor(ui::Color::clear());
    comboBox->setContent(QStringLiteral("one"));
    view()->addSubview(comboBox);
}
