#pragma once
// What a request kind's completion does before it reads the reply, when the reply brought nothing
// to read.
//
//   no-data guard: no body → the kind's own text ("联网失败.." and the like) as an error notice;
//                  a connection error that still came with a body is ignored.
//   busy guard:    no body, or any connection error → "网络繁忙，请稍后再试！".
//   unguarded:     no test; a reply without a body is read as one without payload.
#include <QString>

#include <optional>

namespace ui {
struct HttpResponse;
}

class ReplyGuard {
public:
    static ReplyGuard unguarded() { return ReplyGuard(Kind::Unguarded, {}); }
    static ReplyGuard noData(const QString& notice) { return ReplyGuard(Kind::NoData, notice); }
    static ReplyGuard busy();

    // The error notice to show instead of reading the reply, or nothing when the reply passes.
    std::optional<QString> stopNotice(const ui::HttpResponse& response) const;

    static QString busyNotice();

private:
    enum class Kind { Unguarded, NoData, Busy };
    ReplyGuard(Kind kind, QString notice) : m_kind(kind), m_notice(std::move(notice)) {}

    Kind m_kind;
    QString m_notice;
};
