/*
 * Loads nib descriptions from the main bundle's nibs folder and builds new view trees from them.
 * Each description is read from its JSON file once and cached by path. Every instantiate hands the
 * cached "view" object to a fresh SceneReader, which binds it to the owner.
 */
#include "platform/Nib.h"

#include "platform/Bundle.h"
#include "platform/LoadError.h"
#include "platform/ResourceJson.h"
#include "platform/SceneReader.h"
#include "platform/View.h"

#include <QJsonObject>
#include <map>

namespace ui {

namespace {

// Descriptions are read once per file: cells come from the same nib again and again.
std::map<QString, QJsonObject>& descriptions() {
    // The cache is keyed by full path and is never emptied.
    static std::map<QString, QJsonObject> cache;
    return cache;
}

QString describe(const QString& name) { return "nib " + quoted(name); }

QString pathOf(const QString& name) { return Bundle::main().bundlePath() + "/nibs/" + name + ".json"; }

}  // namespace

std::shared_ptr<Nib> Nib::named(const QString& name) {
    const QString path = pathOf(name);
    if (!descriptions().count(path)) {
        QJsonObject description = readResourceObject(path, describe(name));
        // A description without a "view" object throws before it is cached, so the next call reads
        // the file again.
        if (!description.value("view").isObject()) throw LoadError((describe(name) + " has no \"view\"").toStdString());
        descriptions()[path] = std::move(description);
    }
    return std::make_shared<Nib>(name);
}

std::shared_ptr<View> Nib::instantiate(Responder* owner) const {
    auto it = descriptions().find(pathOf(m_name));
    // A cache miss reads and caches the description through named, then builds from it.
    if (it == descriptions().end()) return named(m_name)->instantiate(owner);
    SceneReader reader(describe(m_name), nullptr);
    return reader.build(it->second.value("view").toObject(), owner);
}

}  // namespace ui
