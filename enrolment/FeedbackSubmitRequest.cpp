/*
 * Builds the feedback request itself: the path, type, item, progress text and busy guard are all
 * set here. The item is built as FeedbackSubmission builds it, adding "userid" only for account
 * types "1" and "2".
 */
#include "enrolment/FeedbackSubmitRequest.h"

#include "shell/core/JiaXiaoModel.h"
#include "shell/core/ReplyGuard.h"
#include "shell/core/SignInStore.h"
#include "shell/core/UserModel.h"

QString FeedbackSubmitRequest::signedInUserId() {
    const QString type = SignInStore::accountType();
    if (type == QLatin1String("2")) return JiaXiaoModel::newWithDict(SignInStore::record())->ID();
    if (type == QLatin1String("1")) return UserModel::newWithDict(SignInStore::record())->ID();
    return {};
}

ServiceItem FeedbackSubmitRequest::item(const QString& content, const QString& relation) {
    ServiceItem item{{QStringLiteral("content"), content}, {QStringLiteral("relation"), relation}};
    const QString type = SignInStore::accountType();
    if (type == QLatin1String("1") || type == QLatin1String("2"))
        item.emplace_back(QStringLiteral("userid"), signedInUserId());
    return item;
}

ServiceRequest FeedbackSubmitRequest::make(const QString& content, const QString& relation) {
    ServiceRequest request(QStringLiteral("/App/FeedbackService"), 1);
    request.addItem(item(content, relation));
    // This text is shown to the user while the request runs.
    request.setProgressText(QStringLiteral("正在提交反馈意见,请稍等..."));
    // The busy guard is the one ReplyGuard supplies for requests that show a busy state.
    request.setGuard(ReplyGuard::busy());
    return request;
}
