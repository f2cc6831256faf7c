/*
 * The enrolment-guide topic list. Its rows come from KvTg::tgs, which is loaded once on first use.
 * Each row shows a topic's title, icon and description, and selecting a row opens the
 * "applicationNotes" detail scene with the row index as its ID.
 */
#include "enrolment/BaoMingXuZhiController.h"

#include "enrolment/BaoMingDetailController.h"
#include "enrolment/KvTg.h"
#include "enrolment/KvTgCell.h"
#include "platform/ClassRegistry.h"
#include "platform/Image.h"
#include "platform/ImageView.h"
#include "platform/Label.h"
#include "platform/Log.h"
#include "platform/Nib.h"
#include "platform/Storyboard.h"
#include "platform/TableView.h"
#include "shell/core/DeviceSize.h"

void BaoMingXuZhiController::registerClass() {
    // The scene's "return" action is bound to return_.
    UI_REGISTER_CLASS(BaoMingXuZhiController)
    UI_OUTLETS(BaoMingXuZhiController, tableView, bmxzTitleViewHConstraints)
        .action(QStringLiteral("return"), &BaoMingXuZhiController::return_);
}

const std::vector<std::shared_ptr<KvTg>>& BaoMingXuZhiController::tgs() {
    // The topics are fetched on first use and kept, so later calls return the same vector.
    if (!m_tgs) m_tgs = KvTg::tgs();
    return *m_tgs;
}

void BaoMingXuZhiController::viewDidLoad() {
    ViewController::viewDidLoad();
    // The log line records only whether superViewController is set.
    ui::log(QStringLiteral("superViewController: %1")
                .arg(superViewController.expired() ? QStringLiteral("none") : QStringLiteral("set")));
    auto table = tableView.lock();
    auto self = std::static_pointer_cast<BaoMingXuZhiController>(shared_from_this());
    table->setDelegate(self);
    table->setDataSource(self);
    table->setRowHeight(80);
    // The content inset leaves 20 points above the first row.
    table->setContentInset({20, 0, 0, 0});
    constrainstsView();
}

void BaoMingXuZhiController::constrainstsView() {
    if (DeviceSize::current().isNarrow()) DeviceSize::setConstants({bmxzTitleViewHConstraints}, 100);
}

int BaoMingXuZhiController::numberOfRowsInSection(ui::TableView&, int) { return static_cast<int>(tgs().size()); }

std::shared_ptr<ui::TableViewCell> BaoMingXuZhiController::cellForRowAtIndexPath(ui::TableView& table,
                                                                                 const ui::IndexPath& indexPath) {
    // Cells are reused under the identifier "Cell" and otherwise made from the "KvTgCell" nib.
    auto cell = std::dynamic_pointer_cast<KvTgCell>(table.dequeueReusableCellWithIdentifier(QStringLiteral("Cell")));
    if (!cell) cell = std::dynamic_pointer_cast<KvTgCell>(ui::Nib::named(QStringLiteral("KvTgCell"))->instantiate());
    // The topic is looked up with at, so a row past the end throws.
    const KvTg& topic = *tgs().at(static_cast<size_t>(indexPath.row));
    cell->title.lock()->setText(topic.title());
    // An icon that names no image shows none.
    cell->icon.lock()->setImage(topic.icon().isEmpty() ? nullptr : ui::Image::named(topic.icon()));
    cell->desc.lock()->setText(topic.desc());
    return cell;
}

void BaoMingXuZhiController::didSelectRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
    auto main = ui::Storyboard::named(QStringLiteral("Main"));
    auto detail = std::dynamic_pointer_cast<BaoMingDetailController>(
        main->instantiateViewControllerWithIdentifier(QStringLiteral("applicationNotes")));
    // If the scene is not a BaoMingDetailController, nothing opens.
    if (!detail) return;
    // The row index is passed in decimal. For example, row 6 becomes "6", which contentFor maps to
    // the licence-class picture.
    detail->setID(QString::number(indexPath.row));
    presentViewController(detail, true);
}

void BaoMingXuZhiController::return_() {
    // Editing ends before the dismissal, so the keyboard goes away with the list.
    endEditing(true);
    dismissViewController(true);
}
