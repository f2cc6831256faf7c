/*
 * Judges a service reply by its kind: success if its code matches any listed code, refusal only
 * when the kind names a refusal code.
 */
#include "shell/core/RequestKind.h"

#include "shell/core/ServiceReply.h"

bool RequestKind::succeeded(const ServiceReply& reply) const {
    const ReplyCode code = reply.code();
    for (const QString& success : successCodes)
        if (code.is(success)) return true;
    return false;
}

bool RequestKind::refused(const ServiceReply& reply) const {
    return !refusalCode.isEmpty() && reply.code().is(refusalCode);
}
