/*
 * Reads the enrolment guide topics from tgs.plist: tgs turns each array entry into a KvTg through
 * tgWithDict, and initWithDict fills the three fields with textOf.
 */
#include "enrolment/KvTg.h"

#include "platform/Bundle.h"

#include <QJsonArray>

namespace {

// The value at the key, or a null string when the key is missing or holds a number or another
// non-text value.
QString textOf(const QJsonObject& dict, const char* key) {
    const QJsonValue value = dict.value(QLatin1String(key));
    return value.isString() ? value.toString() : QString();
}

}  // namespace

std::shared_ptr<KvTg> KvTg::tgWithDict(const QJsonObject& dict) {
    auto topic = std::make_shared<KvTg>();
    topic->initWithDict(dict);
    return topic;
}

void KvTg::initWithDict(const QJsonObject& dict) {
    m_title = textOf(dict, "title");
    m_icon = textOf(dict, "icon");
    m_desc = textOf(dict, "desc");
}

std::vector<std::shared_ptr<KvTg>> KvTg::tgs() {
    std::vector<std::shared_ptr<KvTg>> topics;
    const QString path = ui::Bundle::main().pathForResource(QStringLiteral("tgs"), QStringLiteral("plist"));
    if (path.isEmpty()) return topics;
    for (const QJsonValue& entry : ui::Bundle::readPropertyList(path).toArray())
        topics.push_back(tgWithDict(entry.toObject()));
    return topics;
}
