#pragma once
// Signs a student in against the service the app points at, as the login screen does but without
// the screen: the sign-in store then holds what an accepted login keeps (account type, record,
// token). For the app's tests that need a real sign-in, such as one a restarted service refuses.
#include "platform/RunLoop.h"
#include "shell/core/RequestIndex.h"
#include "shell/core/ServiceRequest.h"
#include "shell/core/SignInStore.h"

#include <memory>

// Whether the service accepted the login within 20 seconds.
inline bool signInStudentWithService(const QString& phone, const QString& password) {
    ServiceRequest login(RequestIndex::StudentLoginRequest());
    login.addItem({{QStringLiteral("Phone"), phone}, {QStringLiteral("PSD"), password}});
    auto signedIn = std::make_shared<bool>(false);
    login.send(nullptr, [signedIn](const ServiceReply& reply) {
        *signedIn = RequestIndex::StudentLoginRequest().succeeded(reply);
        if (*signedIn) SignInStore::saveLogin(QStringLiteral("1"), reply.object());
    });
    return ui::RunLoop::main().runUntil([signedIn] { return *signedIn; }, 20);
}
