/*
 * Builds the combo box from a label, two buttons and a hidden table, and is itself the table's
 * data source and delegate. Either button calls pulldownButtonWasClicked: it closes an open list,
 * or it asks the service for cityName's schools and opens the list. A reply replaces
 * comboBoxDatasource and reloads the table. Picking a row closes the list, stores the school's ID
 * in jxId and shows its name in the field. m_shown sets both the list's visibility and the height
 * of the drawn frame.
 */
#include "samples/ComboBoxView.h"

#include "platform/Button.h"
#include "platform/ClassRegistry.h"
#include "platform/DrawingContext.h"
#include "platform/Font.h"
#include "platform/Image.h"
#include "platform/Label.h"
#include "platform/TableView.h"
#include "shell/core/OverlayShortcuts.h"
#include "shell/core/RequestIndex.h"
#include "shell/core/SchoolModel.h"
#include "shell/core/ServiceRequest.h"
#include "shell/core/WeakAction.h"

#include <QJsonArray>

namespace {
const QString kCellId = QStringLiteral("ListCellIdentifier");
}

// build runs here, after make_shared, because it hands the view to the table through
// shared_from_this, which needs an owning shared_ptr to exist first.
std::shared_ptr<ComboBoxView> ComboBoxView::create(const ui::Rect& frame) {
    auto view = std::make_shared<ComboBoxView>(frame);
    view->build();
    return view;
}

ComboBoxView::ComboBoxView(const ui::Rect& frame) : ui::DrawingView(frame) {}

void ComboBoxView::build() {
    // Building twice would add a second set of subviews.
    if (m_built) return;
    m_built = true;
    // Every subview frame comes from the size at build time. With a width of 200, the label spans
    // x 10 to 165, the arrow button 175 to 200 and the clear field button 0 to 175, so a tap on
    // the text also opens the list.
    const double w = bounds().width(), h = bounds().height();
    m_shown = false;

    m_field = ui::Label::create(ui::Rect(10, 0, w - 45, fieldHeight));
    m_field->setFont(ui::Font::systemFont(14));
    m_field->setBackgroundColor(ui::Color::clear());
    addSubview(m_field);

    m_pulldownButton = ui::Button::create(ui::Rect(w - 25, 0, 25, fieldHeight));
    m_pulldownButton->setBackgroundImage(ui::Image::named(QStringLiteral("arrow_down1.png")));
    m_pulldownButton->addTarget(ui::ControlEvent::TouchUpInside,
                                weakAction(*this, &ComboBoxView::pulldownButtonWasClicked));
    addSubview(m_pulldownButton);

    m_fieldButton = ui::Button::create(ui::Rect(0, 0, w - 25, fieldHeight));
    m_fieldButton->setBackgroundColor(ui::Color::clear());
    m_fieldButton->addTarget(ui::ControlEvent::TouchUpInside,
                             weakAction(*this, &ComboBoxView::pulldownButtonWasClicked));
    addSubview(m_fieldButton);

    // The list starts at y 26, just under the 25-point field and its line, and stays hidden until
    // show.
    m_list = ui::TableView::create(ui::Rect(1, 26, w - 20, h - 20), ui::TableView::Style::Plain);
    m_list->setBackgroundColor(ui::Color::clear());
    m_list->setSeparatorColor(ui::Color::black());
    m_list->setHidden(true);
    auto self = std::static_pointer_cast<ComboBoxView>(ui::View::shared_from_this());
    m_list->setDataSource(self);
    m_list->setDelegate(self);
    addSubview(m_list);
}

void ComboBoxView::setContent(const QString& text) { m_field->setText(text); }

void ComboBoxView::show() {
    m_list->setHidden(false);
    m_shown = true;
    setNeedsDisplay();
}

void ComboBoxView::hidden() {
    m_list->setHidden(true);
    m_shown = false;
    setNeedsDisplay();
}

void ComboBoxView::pulldownButtonWasClicked(ui::Button*) {
    // A tap while the list is open only closes it, without asking the service again.
    if (m_shown) return hidden();
    // The list opens at once with the previous rows, and only schoolsArrived refills it.
    findSchools(cityName);
    show();
}

void ComboBoxView::findSchools(const QString& city) {
    ServiceRequest request(RequestIndex::SchoolListRequest(RequestIndex::SchoolListFor::Sample));
    request.addItem({{QStringLiteral("cityName"), city.isEmpty() ? QStringLiteral("合肥市") : city}});
    auto self = std::static_pointer_cast<ComboBoxView>(ui::View::shared_from_this());
    request.send(self, [self](const ServiceReply& reply) { self->schoolsArrived(reply); });
}

void ComboBoxView::schoolsArrived(const ServiceReply& reply) {
    // A reply without a body shows nothing and leaves the list as it is.
    if (!reply.hasData()) return;
    // Each reply replaces the rows rather than adding to them.
    comboBoxDatasource.clear();
    for (const QJsonValue& school : reply.payloadList(QStringLiteral("OrgInfo")))
        comboBoxDatasource.push_back(SchoolModel::newWithDict(school.toObject()));
    OverlayShortcuts::showSuccess(QStringLiteral("数据加载完成"));
    m_list->reloadData();
}

int ComboBoxView::numberOfRowsInSection(ui::TableView&, int) { return static_cast<int>(comboBoxDatasource.size()); }

std::shared_ptr<ui::TableViewCell> ComboBoxView::cellForRowAtIndexPath(ui::TableView& table,
                                                                       const ui::IndexPath& indexPath) {
    auto cell = table.dequeueReusableCellWithIdentifier(kCellId);
    if (!cell) cell = ui::TableViewCell::create(ui::TableViewCell::Style::Default, kCellId);
    cell->setAccessoryType(ui::TableViewCell::AccessoryType::None);
    cell->setSelectionStyle(ui::TableViewCell::SelectionStyle::None);
    cell->textLabel()->setFont(ui::Font::systemFont(13));
    // at() throws for a row beyond comboBoxDatasource, so the row count and the vector must stay
    // in step through reloadData.
    cell->textLabel()->setText(comboBoxDatasource.at(static_cast<size_t>(indexPath.row))->Name());
    return cell;
}

double ComboBoxView::heightForRowAtIndexPath(ui::TableView&, const ui::IndexPath&) { return rowHeight; }

void ComboBoxView::didSelectRowAtIndexPath(ui::TableView&, const ui::IndexPath& indexPath) {
    // The list closes first, so the redraw shrinks the frame back to the field.
    hidden();
    const auto& school = comboBoxDatasource.at(static_cast<size_t>(indexPath.row));
    jxId = school->ID();
    m_field->setText(school->Name());
}

void ComboBoxView::drawRect(ui::DrawingContext& context, const ui::Rect& rect) const {
    drawListFrameWithFrame(context, rect);
    const double w = rect.width();
    // A line under the field at height 25 and one at w - 25 set the arrow button's column apart.
    context.strokeLine({0, fieldHeight}, {w, fieldHeight}, 2, ui::Color::black());
    context.strokeLine({w - 25, 0}, {w - 25, fieldHeight}, 2, ui::Color::black());
}

void ComboBoxView::drawListFrameWithFrame(ui::DrawingContext& context, const ui::Rect& frame) const {
    // Open, the frame covers the whole view; closed, it covers only the field's 25 points.
    context.strokeRect(ui::Rect(0, 0, frame.width(), m_shown ? frame.height() : fieldHeight), 2, ui::Color::black());
}
