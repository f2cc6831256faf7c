/*
 * Reads and writes the sign-in keys in the standard user defaults and tells registered watchers
 * when the sign-in is forgotten. saveRecord, saveSignInToken and forgetSignIn call synchronize
 * themselves; the setters of the account type and the booking subject do not. Watchers are held by
 * a weak owner in one static list, so watching never keeps a screen alive.
 */
#include "shell/core/SignInStore.h"

#include "platform/UserDefaults.h"
#include "shell/core/SignInKeys.h"

#include <vector>

namespace {

ui::UserDefaults& store() { return ui::UserDefaults::standard(); }

struct ForgetWatcher {
    std::weak_ptr<const void> owner;
    std::function<void()> onForgotten;
};

std::vector<ForgetWatcher>& forgetWatchers() {
    static std::vector<ForgetWatcher> watchers;
    return watchers;
}

void tellForgotten() {
    auto& watchers = forgetWatchers();
    // Dead owners are dropped only here, so the entry of a screen that is gone stays in the list
    // until the next forget.
    std::erase_if(watchers, [](const ForgetWatcher& watcher) { return watcher.owner.expired(); });
    // A copy: a watcher may start watching, or let its owner go, while it is told.
    for (const ForgetWatcher& watcher : std::vector(watchers))
        if (auto alive = watcher.owner.lock()) watcher.onForgotten();
}

}  // namespace

QString SignInStore::accountType() { return store().stringForKey(SignInKeys::accountType); }

void SignInStore::setAccountType(const QString& type) { store().setObject(type, SignInKeys::accountType); }

// Both are false while nobody is signed in, since a null type matches neither "1" nor "2".
bool SignInStore::isStudent() { return accountType() == SignInKeys::studentAccount; }

bool SignInStore::isSchoolAccount() { return accountType() == SignInKeys::schoolAccount; }

QJsonObject SignInStore::record() { return store().objectForKey(SignInKeys::userRecord).toObject(); }

void SignInStore::saveRecord(QJsonObject record) {
    // The password never goes to disk, whatever case its key is sent in.
    for (const QString& key : record.keys())
        if (key.compare(QLatin1String("PSD"), Qt::CaseInsensitive) == 0) record.remove(key);
    store().setObject(record, SignInKeys::userRecord);
    store().synchronize();
}

QString SignInStore::signInToken() { return store().stringForKey(SignInKeys::signInToken); }

void SignInStore::saveLogin(const QString& type, const QJsonObject& reply) {
    setAccountType(type);
    // A reply without "userInfo" stores an empty record, and one without "token" removes any
    // stored token.
    saveRecord(reply.value(SignInKeys::userRecord).toObject());
    saveSignInToken(reply.value(QStringLiteral("token")).toString());
}

void SignInStore::saveSignInToken(const QString& token) {
    if (token.isEmpty())
        store().removeObjectForKey(SignInKeys::signInToken);
    else
        store().setObject(token, SignInKeys::signInToken);
    store().synchronize();
}

QString SignInStore::bookingSubject() { return store().stringForKey(SignInKeys::bookingSubject); }

void SignInStore::setBookingSubject(const QString& subject) { store().setObject(subject, SignInKeys::bookingSubject); }

void SignInStore::forgetSignIn() {
    store().removeObjectForKey(SignInKeys::accountType);
    store().removeObjectForKey(SignInKeys::userRecord);
    store().removeObjectForKey(SignInKeys::signInToken);
    store().synchronize();
    // Watchers are told after the keys are gone, so a watcher that reads the store sees nobody
    // signed in.
    tellForgotten();
}

void SignInStore::clearAll() {
    store().removePersistentDomain();
    tellForgotten();
}

void SignInStore::whenForgotten(const std::weak_ptr<const void>& owner, std::function<void()> onForgotten) {
    forgetWatchers().push_back({owner, std::move(onForgotten)});
}
