/*
 * Declares JournalingController, a view controller that appends "name call" to a test-owned
 * Journal for each load, appear and disappear callback, adding " animated" when the flag is true,
 * so tests can compare the exact order of calls across several controllers.
 */
#pragma once
// A screen that writes every lifecycle call it hears into a shared journal, for the screens tests.
#include "platform/ViewController.h"

#include <memory>
#include <string>
#include <vector>

namespace screens_test {

using Journal = std::vector<std::string>;

class JournalingController : public ui::ViewController {
public:
    // Keeps only a reference to the journal, which must outlive the controller.
    JournalingController(std::string name, Journal& journal) : m_name(std::move(name)), m_journal(journal) {}

    static std::shared_ptr<JournalingController> create(const std::string& name, Journal& journal) {
        return std::make_shared<JournalingController>(name, journal);
    }

    void viewDidLoad() override { note("viewDidLoad"); }
    void viewWillAppear(bool animated) override { note("viewWillAppear", animated); }
    void viewDidAppear(bool animated) override { note("viewDidAppear", animated); }
    void viewWillDisappear(bool animated) override { note("viewWillDisappear", animated); }
    void viewDidDisappear(bool animated) override { note("viewDidDisappear", animated); }

    const std::string& name() const { return m_name; }

private:
    void note(const char* call) { m_journal.push_back(m_name + " " + call); }
    // For example "first viewWillAppear animated", or "first viewWillAppear" when animated is
    // false.
    void note(const char* call, bool animated) { m_journal.push_back(m_name + " " + call + (animated ? " animated" : "")); }

    std::string m_name;
    Journal& m_journal;
};

}  // namespace screens_test
