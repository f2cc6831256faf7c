/*
 * Lists the titles of the exam tips or must-read notes and opens a tapped one. viewDidLoad picks a
 * property list from the list kind the hub set and the booking subject stored in TevTools, reads
 * its titles into m_sourceData and reloads the table. The data source methods then serve that
 * list, one ksmjCellModel per row. A tap presents the detail scene with the kind, the cell's title
 * and the row index, so setClickType has to be called before the view loads.
 */
#include "enrolment/KaoshiMijiViewController.h"

#include "enrolment/ksmjCellModel.h"
#include "enrolment/ksmjDetailViewController.h"
#include "platform/Bundle.h"
#include "platform/ClassRegistry.h"
#include "platform/Label.h"
#include "platform/Nib.h"
#include "platform/TableView.h"
#include "platform/View.h"
#include "shell/core/DeviceSize.h"
#include "shell/core/ScenePresenter.h"
#include "shell/core/TevTools.h"

#include <QJsonArray>

void KaoshiMijiViewController::registerClass() {
    UI_REGISTER_CLASS(KaoshiMijiViewController)
    UI_OUTLETS(KaoshiMijiViewController, ksmjTableview, titleLable, titleHContraist)
        .action(QStringLiteral("return"), &KaoshiMijiViewController::return_);
}

// Subject "3" picks a "three" list and any other subject a "two" list; for example kind "2" with
// subject "2" gives kqbdtwoList.plist. A kind other than "1" or "2" gives an empty name.
QString KaoshiMijiViewController::listName(const QString& clickType, const QString& bookingSubject) {
    const bool three = bookingSubject == QLatin1String("3");
    if (clickType == QLatin1String("1"))
        return three ? QStringLiteral("ksmjthreeList.plist") : QStringLiteral("ksmjtwoList.plist");
    if (clickType == QLatin1String("2"))
        return three ? QStringLiteral("kqbdthreeList.plist") : QStringLiteral("kqbdtwoList.plist");
    return {};
}

void KaoshiMijiViewController::viewDidLoad() {
    ViewController::viewDidLoad();
    auto table = ksmjTableview.lock();
    auto self = std::static_pointer_cast<KaoshiMijiViewController>(shared_from_this());
    // The controller is both the table's delegate and its data source, so the three table methods
    // below drive the rows.
    table->setDelegate(self);
    table->setDataSource(self);
    table->setRowHeight(50);
    table->setTableFooterView(ui::View::create());
    contraistView();

    if (m_clickType == QLatin1String("1"))
        titleLable.lock()->setText(QStringLiteral("考试秘籍"));
    else if (m_clickType == QLatin1String("2"))
        titleLable.lock()->setText(QStringLiteral("考前必读"));
    // Emptied first so the list holds only the titles of this load.
    m_sourceData.clear();
    const QString list = listName(m_clickType, TevTools::getKm());
    // A missing or unreadable list leaves the table empty.
    if (!list.isEmpty()) {
        const QJsonArray titles = ui::Bundle::readPropertyList(ui::Bundle::main().pathForResource(list)).toArray();
        // An entry that is not text becomes an empty title.
        for (const QJsonValue& title : titles) m_sourceData.append(title.toString());
    }
    table->reloadData();
}

void KaoshiMijiViewController::contraistView() {
    if (DeviceSize::current().isNarrow()) DeviceSize::setConstants({titleHContraist}, 100);
}

int KaoshiMijiViewController::numberOfRowsInSection(ui::TableView&, int) {
    return static_cast<int>(m_sourceData.size());
}

std::shared_ptr<ui::TableViewCell> KaoshiMijiViewController::cellForRowAtIndexPath(ui::TableView& table,
                                                                                   const ui::IndexPath& indexPath) {
    // A reused row if the table has one, otherwise a fresh cell from the nib "ksmijiTableCell";
    // either one must be a ksmjCellModel, or the cast gives null.
    auto cell =
        std::dynamic_pointer_cast<ksmjCellModel>(table.dequeueReusableCellWithIdentifier(QStringLiteral("ksmjCell")));
    if (!cell)
        cell =
            std::dynamic_pointer_cast<ksmjCellModel>(ui::Nib::named(QStringLiteral("ksmijiTableCell"))->instantiate());
    // On a narrow screen the image constraint is set to 50 each time a cell is served, whether it
    // is reused or new.
    if (DeviceSize::current().isNarrow()) DeviceSize::setConstants({cell->imgHContraist}, 50);
    // value() gives an empty text for a row outside the list.
    cell->contentLable.lock()->setText(m_sourceData.value(indexPath.row));
    return cell;
}

void KaoshiMijiViewController::didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) {
    auto detail = ScenePresenter::instantiate<ksmjDetailViewController>(*this, QStringLiteral("ksmjDetailId"));
    detail->setClickType(m_clickType);
    // The title as the tapped cell shows it.
    QString title;
    if (auto cell = std::dynamic_pointer_cast<ksmjCellModel>(table.cellForRowAtIndexPath(indexPath)))
        if (auto label = cell->contentLable.lock()) title = label->text();
    detail->setTitleStr(title);
    // The row index goes as text; row 3, for example, becomes "3".
    detail->setTitleCoum(QString::number(indexPath.row));
    presentViewController(detail, true);
}

void KaoshiMijiViewController::return_() {
    endEditing(true);
    dismissViewController(true);
}
