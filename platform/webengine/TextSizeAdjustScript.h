#pragma once
// A phone's web view scales a page's text by the percentage in -webkit-text-size-adjust on the
// body (or the root element), as pages set it from script after loading; the desktop engine
// ignores that property. This script, run in every page a web view shows, gives the engine the
// phone's behaviour: it follows the property and scales every element's font size by it, leaving
// pictures and boxes of fixed size as they are.

class QWebEngineScript;

namespace ui {

QWebEngineScript textSizeAdjustScript();

}  // namespace ui
