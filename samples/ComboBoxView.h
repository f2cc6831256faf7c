#pragma once
// A drop-down of the schools of a city: a field with the chosen school, a pull-down button, and
// under them a list that the service fills each time it opens. The frame's height is the height
// with the list open; closed, only the top 25 points are drawn framed.
#include "platform/DrawingView.h"
#include "platform/TableViewDataSource.h"
#include "platform/TableViewDelegate.h"

#include <QString>

#include <memory>
#include <vector>

namespace ui {
class Button;
class Label;
class TableView;
}  // namespace ui
class SchoolModel;
class ServiceReply;

class ComboBoxView : public ui::DrawingView, public ui::TableViewDataSource, public ui::TableViewDelegate {
public:
    static constexpr double fieldHeight = 25;
    static constexpr double rowHeight = 25;

    static std::shared_ptr<ComboBoxView> create(const ui::Rect& frame);
    explicit ComboBoxView(const ui::Rect& frame);
    const char* className() const override { return "ComboBoxView"; }

    void setContent(const QString& text);
    void show();
    void hidden();
    bool isShown() const { return m_shown; }
    // Asks the service for the city's schools ("合肥市"'s when none is given) and lists them.
    void findSchools(const QString& city);
    // Both buttons: closes an open list, otherwise fetches the list and opens it.
    void pulldownButtonWasClicked(ui::Button* sender);

    int numberOfRowsInSection(ui::TableView& table, int section) override;
    std::shared_ptr<ui::TableViewCell> cellForRowAtIndexPath(ui::TableView& table,
                                                             const ui::IndexPath& indexPath) override;
    double heightForRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) override;
    void didSelectRowAtIndexPath(ui::TableView& table, const ui::IndexPath& indexPath) override;

    void drawRect(ui::DrawingContext& context, const ui::Rect& rect) const override;
    void drawListFrameWithFrame(ui::DrawingContext& context, const ui::Rect& frame) const;

    std::vector<std::shared_ptr<SchoolModel>> comboBoxDatasource;
    QString jxId;
    QString cityName;

    const std::shared_ptr<ui::Label>& fieldLabel() const { return m_field; }
    const std::shared_ptr<ui::Button>& pulldownButton() const { return m_pulldownButton; }
    const std::shared_ptr<ui::Button>& fieldButton() const { return m_fieldButton; }
    const std::shared_ptr<ui::TableView>& listView() const { return m_list; }

private:
    void build();
    void schoolsArrived(const ServiceReply& reply);

    bool m_shown = false;
    bool m_built = false;
    std::shared_ptr<ui::Label> m_field;
    std::shared_ptr<ui::Button> m_pulldownButton;
    std::shared_ptr<ui::Button> m_fieldButton;
    std::shared_ptr<ui::TableView> m_list;
};
