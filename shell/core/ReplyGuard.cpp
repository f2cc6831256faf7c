/*
 * Decides for each guard kind whether a reply stops with an error notice before it is read.
 */
#include "shell/core/ReplyGuard.h"

#include "platform/HttpResponse.h"

ReplyGuard ReplyGuard::busy() { return ReplyGuard(Kind::Busy, busyNotice()); }

QString ReplyGuard::busyNotice() { return QStringLiteral("网络繁忙，请稍后再试！"); }

std::optional<QString> ReplyGuard::stopNotice(const ui::HttpResponse& response) const {
    switch (m_kind) {
    case Kind::Unguarded: return std::nullopt;
    case Kind::NoData:
        // A body alone lets the no-data guard pass, even when the response also failed.
        if (response.hasBody()) return std::nullopt;
        return m_notice;
    case Kind::Busy:
        // The busy guard needs both a body and no connection error; either one missing returns
        // "网络繁忙，请稍后再试！".
        if (response.hasBody() && !response.failed()) return std::nullopt;
        return m_notice;
    }
    // Reached only for a kind outside the enum, which lets the reply through.
    return std::nullopt;
}
