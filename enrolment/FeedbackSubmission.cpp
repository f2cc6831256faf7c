/*
 * Builds the feedback request on the request index's feedback entry. The item always carries
 * content and relation; "userid" is added only for account types "1" and "2". For type "2" the ID
 * is read as a JiaXiaoModel from the stored sign-in record, and for type "1" as a UserModel.
 */
#include "enrolment/FeedbackSubmission.h"

#include "shell/core/JiaXiaoModel.h"
#include "shell/core/RequestIndex.h"
#include "shell/core/SignInStore.h"
#include "shell/core/UserModel.h"

QString FeedbackSubmission::signedInUserId() {
    const QString type = SignInStore::accountType();
    if (type == QLatin1String("2")) return JiaXiaoModel::newWithDict(SignInStore::record())->ID();
    if (type == QLatin1String("1")) return UserModel::newWithDict(SignInStore::record())->ID();
    return {};
}

ServiceItem FeedbackSubmission::item(const QString& content, const QString& relation) {
    ServiceItem item{{QStringLiteral("content"), content}, {QStringLiteral("relation"), relation}};
    const QString type = SignInStore::accountType();
    // The same two types are checked that signedInUserId handles, so "userid" is never added with
    // an empty ID.
    if (type == QLatin1String("1") || type == QLatin1String("2"))
        item.emplace_back(QStringLiteral("userid"), signedInUserId());
    return item;
}

ServiceRequest FeedbackSubmission::make(const QString& content, const QString& relation) {
    ServiceRequest request(RequestIndex::FeedbackSubmitRequest());
    request.addItem(item(content, relation));
    return request;
}
