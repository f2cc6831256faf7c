#pragma once
// The enrolment guides: the topics of "tgs.plist", each with its icon, title and description; a
// tapped topic opens its guide page. Reached through a transition of the hub's storyboard.
#include "platform/TableViewDataSource.h"
#include "platform/TableViewDelegate.h"
#include "platform/ViewController.h"

#include <memory>
#include <optional>
#include <vector>

class KvTg;

namespace ui {
class LayoutConstraint;
class TableView;
}  // namespace ui

class BaoMingXuZhiController : public ui::ViewController, public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    static void registerClass();
    const char* className() const override { return "BaoMingXuZhiController"; }

    // Outlets of the guide list's scene.
    std::weak_ptr<ui::TableView> tableView;
    std::weak_ptr<ui::LayoutConstraint> bmxzTitleViewHConstraints;
    // Nothing sets it; it is only written to the log.
    std::weak_ptr<ui::ViewController> superViewController;

    // The topics, read from "tgs.plist" on first use and kept for the screen's life.
    const std::vector<std::shared_ptr<KvTg>>& tgs();

    void viewDidLoad() override;
    void constrainstsView();

    int numberOfRowsInSection(ui::TableView&, int section) override;
    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) override;
    void didSelectRowAtIndexPath(ui::TableView&, const ui::IndexPath&) override;

    // The back control.
    void return_();

private:
    std::optional<std::vector<std::shared_ptr<KvTg>>> m_tgs;
};
