#pragma once
// One row of the hub's news table, taken from a news item.
#include <QString>

class NewsModel;

class MainNewsData {
public:
    // title from Title, publish from OrgName, id from ID, time from FBDT unchanged, and tapCount
    // from Hots read as an integer (its leading digits, 0 when it has none).
    static MainNewsData withNews(const NewsModel& news);

    const QString& title() const { return m_title; }
    void setTitle(const QString& title) { m_title = title; }
    const QString& publish() const { return m_publish; }
    void setPublish(const QString& publish) { m_publish = publish; }
    const QString& id() const { return m_id; }
    void setId(const QString& id) { m_id = id; }
    qint32 tapCount() const { return m_tapCount; }
    void setTapCount(qint32 tapCount) { m_tapCount = tapCount; }
    const QString& time() const { return m_time; }
    void setTime(const QString& time) { m_time = time; }

private:
    QString m_title;
    QString m_publish;
    QString m_id;
    qint32 m_tapCount = 0;
    QString m_time;
};
