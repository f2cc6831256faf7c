#pragma once
// Wheels of rows side by side (one per component); the selected row of each sits in the middle
// band. Dragging a wheel up or down turns it by whole rows; a tap on a row above or below the
// middle turns that row into it. Either way the delegate hears didSelectRow when the row changed.
#include "platform/View.h"

#include <QString>
#include <vector>

namespace ui {

class PickerViewDataSource;
class PickerViewDelegate;

class PickerView : public View {
public:
    static constexpr double kDefaultRowHeight = 32;
    // Below this movement a touch is a tap on a row, not a turn of the wheel.
    static constexpr double kTapMovement = 10;

    static std::shared_ptr<PickerView> create(const Rect& frame = {});
    explicit PickerView(const Rect& frame = {});
    ~PickerView() override;
    const char* className() const override { return "PickerView"; }

    std::shared_ptr<PickerViewDataSource> dataSource() const { return m_dataSource.lock(); }
    void setDataSource(std::weak_ptr<PickerViewDataSource> dataSource);
    std::shared_ptr<PickerViewDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<PickerViewDelegate> delegate) { m_delegate = std::move(delegate); }

    // Reading a picker loads its rows from the data source the first time, and asks the
    // delegate for heights, widths and titles; neither changes what the picker shows.
    int numberOfComponents() const;
    int numberOfRowsInComponent(int component) const;
    double rowHeightForComponent(int component) const;
    double widthForComponent(int component) const;
    QString titleForRow(int row, int component) const;

    // Asks the data source again; selections stay where they still exist, else move to the last
    // row (or to none, -1, on an empty wheel).
    void reloadAllComponents();
    void reloadComponent(int component);

    // From code: the delegate is not told, as on a phone.
    void selectRow(int row, int component, bool animated = false);
    int selectedRowInComponent(int component) const;

    // The wheel under a point (picker coordinates), or -1.
    int componentAtPoint(Point point) const;
    // How far the wheel under the finger is turned beyond its selected row, while dragging.
    double dragOffset() const { return m_dragOffset; }
    int draggedComponent() const { return m_dragComponent; }

    void touchesBegan(const Touches& touches) override;
    void touchesMoved(const Touches& touches) override;
    void touchesEnded(const Touches& touches) override;
    void touchesCancelled(const Touches& touches) override;

private:
    void ensureLoaded() const;
    void loadComponent(int component) const;
    // The data source and delegate are handed the picker itself, as on a phone, and may use all
    // of it. A picker is only ever made through create (never const), so lending itself out from
    // a getter is sound.
    PickerView& asArgument() const { return const_cast<PickerView&>(*this); }

    std::weak_ptr<PickerViewDataSource> m_dataSource;
    std::weak_ptr<PickerViewDelegate> m_delegate;
    // Loaded on first read (the data source may be set before it has its data) and cached.
    mutable bool m_needsReload = true;
    mutable std::vector<int> m_rowCounts;
    mutable std::vector<int> m_selected;

    int m_dragComponent = -1;
    double m_dragStartY = 0;
    double m_dragOffset = 0;
};

}  // namespace ui
