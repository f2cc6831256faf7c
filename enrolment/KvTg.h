#pragma once
// One topic of the enrolment guides: its title, the name of its icon among the application's
// images, and a line of description. The topics are the entries of "tgs.plist", in its order.
#include <QJsonObject>
#include <QString>

#include <memory>
#include <vector>

class KvTg {
public:
    const QString& title() const { return m_title; }
    const QString& icon() const { return m_icon; }
    const QString& desc() const { return m_desc; }

    // A record filled from one entry by key; missing or non-text values stay null.
    static std::shared_ptr<KvTg> tgWithDict(const QJsonObject& dict);
    void initWithDict(const QJsonObject& dict);

    // Every topic of "tgs.plist"; empty when the list is missing or unreadable.
    static std::vector<std::shared_ptr<KvTg>> tgs();

private:
    QString m_title;
    QString m_icon;
    QString m_desc;
};
