#pragma once
// The requests of kinds that change data which are out, each under its sender and its kind, so that
// a screen never has two of one kind out at once: a second tap while the first request awaits its
// reply sends nothing, and no booking, enrolment or cancellation reaches the service twice.
//
// A mark stands for one request out; it is given back when the completion runs, or when the
// completion is dropped without running, so a sender is never locked out for good.
#include <QString>

#include <memory>

class RequestsOut {
public:
    class Mark;

    RequestsOut() = delete;

    // Marks a request of `kind` from `sender` out; none while one of them is out already.
    static std::shared_ptr<Mark> take(const void* sender, const QString& kind);
};

class RequestsOut::Mark {
public:
    Mark(const void* sender, QString kind) : m_sender(sender), m_kind(std::move(kind)) {}
    ~Mark() { giveBack(); }
    Mark(const Mark&) = delete;
    Mark& operator=(const Mark&) = delete;

    // The reply is in: the sender may send the kind again.
    void giveBack();

private:
    const void* m_sender;
    QString m_kind;
    bool m_givenBack = false;
};
