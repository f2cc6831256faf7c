/*
 * Checks the Responder chain using Probe, which writes each call to a shared journal and lets a
 * test choose its next responder, whether it takes the keyboard, whether it refuses to resign and
 * whether it keeps touches. The default touch handlers must pass each phase along nextResponder
 * until some responder keeps it. Becoming first responder must fail, without disturbing the
 * current one, when the candidate cannot take it, and fail when the current one refuses to resign.
 * Destroying the first responder must leave no first responder. The fixture resigns the first
 * responder at the end because Responder::firstResponder is static and would outlive the test's
 * objects.
 */
#include "platform/Responder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using ui::Responder;
using ui::Touches;

namespace {

// A responder that logs what reaches it, with a chosen next responder and keyboard behaviour.
class Probe : public Responder {
public:
    // The journal is held by reference, so it must outlive the Probe; the fixture member does.
    Probe(std::string name, std::vector<std::string>& journal) : m_name(std::move(name)), m_journal(journal) {}

    Responder* nextResponder() const override { return next; }
    bool canBecomeFirstResponder() const override { return acceptsKeyboard; }
    bool resignFirstResponder() override {
        m_journal.push_back(m_name + " asked to resign");
        // The base runs only when resigning is allowed, so the base decides what an accepted
        // resignation does.
        return refusesToResign ? false : Responder::resignFirstResponder();
    }
    // Each phase is noted, then handed on by the defaults unless this responder keeps the touches.
    void touchesBegan(const Touches& touches) override {
        if (noted("began")) Responder::touchesBegan(touches);
    }
    void touchesMoved(const Touches& touches) override {
        if (noted("moved")) Responder::touchesMoved(touches);
    }
    void touchesEnded(const Touches& touches) override {
        if (noted("ended")) Responder::touchesEnded(touches);
    }
    void touchesCancelled(const Touches& touches) override {
        if (noted("cancelled")) Responder::touchesCancelled(touches);
    }

    Responder* next = nullptr;
    bool acceptsKeyboard = true;
    bool refusesToResign = false;
    bool passesTouchesOn = true;

private:
    // Records the phase even when the touches are kept, and returns whether the caller should go
    // on to the default handler.
    bool noted(const char* phase) {
        m_journal.push_back(m_name + " " + phase);
        return passesTouchesOn;
    }

    std::string m_name;
    std::vector<std::string>& m_journal;
};

class RuntimeResponder : public ::testing::Test {
protected:
    void TearDown() override {
        if (Responder* first = Responder::firstResponder()) first->resignFirstResponder();
    }
    std::vector<std::string> journal;
};

// A responder with nothing but the defaults, as a plain view is.
class PlainResponder : public Responder {
public:
    // It has only the default touch handlers, so it forwards touches without adding a journal
    // entry.
    Responder* nextResponder() const override { return next; }
    Responder* next = nullptr;
};

TEST_F(RuntimeResponder, UnhandledTouchesTravelUpTheChainUntilSomeoneKeepsThem) {
    Probe controller("controller", journal), view("view", journal);
    PlainResponder superview;
    view.next = &superview;
    superview.next = &controller;

    // superview logs nothing, so seeing controller right after view for each phase shows that the
    // defaults forward along nextResponder.
    view.touchesBegan({});
    view.touchesMoved({});
    view.touchesEnded({});
    view.touchesCancelled({});
    EXPECT_EQ(journal, (std::vector<std::string>{"view began", "controller began", "view moved", "controller moved",
                                                 "view ended", "controller ended", "view cancelled",
                                                 "controller cancelled"}));

    journal.clear();
    // With forwarding off, the phase stops at view and controller never sees it.
    view.passesTouchesOn = false;
    view.touchesEnded({});
    EXPECT_EQ(journal, (std::vector<std::string>{"view ended"}));
}

TEST_F(RuntimeResponder, FirstResponderSwitchesOnlyToThoseThatMayTakeIt) {
    Probe field("field", journal), other("other", journal), label("label", journal);
    label.acceptsKeyboard = false;

    EXPECT_TRUE(field.becomeFirstResponder());
    EXPECT_TRUE(field.isFirstResponder());
    EXPECT_TRUE(field.becomeFirstResponder());  // already first: nothing to resign
    EXPECT_TRUE(journal.empty());

    // label cannot take the keyboard, so field is never asked to resign: the candidate is checked
    // before the current responder is disturbed.
    EXPECT_FALSE(label.becomeFirstResponder());
    EXPECT_EQ(Responder::firstResponder(), &field);
    EXPECT_TRUE(journal.empty()) << "a refused switch must not disturb the current one";

    EXPECT_TRUE(other.becomeFirstResponder());
    EXPECT_EQ(Responder::firstResponder(), &other);
    EXPECT_EQ(journal, (std::vector<std::string>{"field asked to resign"}));

    other.refusesToResign = true;
    // other refuses to resign, so field's request fails and other stays first.
    EXPECT_FALSE(field.becomeFirstResponder());
    EXPECT_EQ(Responder::firstResponder(), &other);

    other.refusesToResign = false;
    EXPECT_TRUE(other.resignFirstResponder());
    EXPECT_EQ(Responder::firstResponder(), nullptr);
    EXPECT_TRUE(field.resignFirstResponder());  // resigning when not first is harmless
}

TEST_F(RuntimeResponder, DestroyedFirstResponderLeavesNoDanglingKeyboardOwner) {
    auto field = std::make_unique<Probe>("field", journal);
    Probe other("other", journal);
    ASSERT_TRUE(field->becomeFirstResponder());
    // Destroying the first responder must clear it, so the next switch does not ask a destroyed
    // object to resign.
    field.reset();
    EXPECT_EQ(Responder::firstResponder(), nullptr);
    EXPECT_TRUE(other.becomeFirstResponder());  // would ask the dead field to resign otherwise

    auto bystander = std::make_unique<Probe>("bystander", journal);
    // Destroying a responder that is not first leaves the current one in place.
    bystander.reset();
    EXPECT_EQ(Responder::firstResponder(), &other);
}

}  // namespace
