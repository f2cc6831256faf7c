#include "platform/webengine/TextSizeAdjustScript.h"

#include <QWebEngineScript>

namespace ui {

namespace {

// Every change restores the sizes it set before and then, for a percentage other than 100,
// reads all computed sizes first and writes them scaled afterwards, so that inherited sizes are
// not scaled twice. Content added later is scaled too. The observer drops the records of its own
// writes, or each write would start another round.
const char kSource[] = R"JS(
(function () {
    var touched = [];
    var applied = 1;

    function factorOf(element) {
        if (!element) return null;
        var value = element.style.webkitTextSizeAdjust || element.style.textSizeAdjust || '';
        var match = /^\s*([0-9]*\.?[0-9]+)%\s*$/.exec(value);
        return match ? parseFloat(match[1]) / 100 : null;
    }

    function restore() {
        touched.forEach(function (entry) {
            entry.element.style.setProperty('font-size', entry.value, entry.priority);
        });
        touched = [];
    }

    function apply(force) {
        var factor = factorOf(document.body);
        if (factor === null) factor = factorOf(document.documentElement);
        if (factor === null) factor = 1;
        if (factor === applied && !force) return;
        restore();
        applied = factor;
        if (factor === 1 || !document.body) return;
        var elements = [document.body].concat(Array.prototype.slice.call(document.body.querySelectorAll('*')));
        var sizes = elements.map(function (element) { return parseFloat(getComputedStyle(element).fontSize); });
        elements.forEach(function (element, index) {
            if (!(sizes[index] > 0)) return;
            touched.push({element: element, value: element.style.getPropertyValue('font-size'),
                          priority: element.style.getPropertyPriority('font-size')});
            element.style.setProperty('font-size', sizes[index] * factor + 'px', 'important');
        });
    }

    function start() {
        var observer = new MutationObserver(function (records) {
            var added = records.some(function (record) { return record.type === 'childList'; });
            apply(added && applied !== 1);
            observer.takeRecords();
        });
        observer.observe(document.documentElement, {attributes: true, attributeFilter: ['style'], childList: true,
                                                    subtree: true});
        apply(false);
    }

    if (document.documentElement) start();
})();
)JS";

}  // namespace

QWebEngineScript textSizeAdjustScript() {
    QWebEngineScript script;
    script.setName(QStringLiteral("textSizeAdjust"));
    script.setSourceCode(QString::fromUtf8(kSource));
    // Once the page's own markup is there; pages set the property from script after that.
    script.setInjectionPoint(QWebEngineScript::DocumentReady);
    // Apart from the page's scripts, which can neither see nor disturb it.
    script.setWorldId(QWebEngineScript::ApplicationWorld);
    script.setRunsOnSubFrames(false);
    return script;
}

}  // namespace ui
