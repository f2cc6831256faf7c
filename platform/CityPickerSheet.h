#pragma once
// The province and city picker: a title bar with a close and a confirm button over two wheels, the
// provinces of the shipped city table and the chosen province's cities. Either button slides the
// sheet away and answers the delegate's actionSheet(sheet, index): closeIndex or confirmIndex.
// locate() is the city on the wheels.
#include "platform/ActionSheet.h"
#include "platform/Coordinate.h"
#include "platform/PickerSheet.h"

#include <QString>
#include <memory>

namespace ui {

class ActionSheetDelegate;
class CityTable;
class CityWheels;
class Label;

// The city on the wheels. `city` is the name as the screens show it, without the table's "市"
// ("合肥" for "合肥市"): the screens add "市" themselves when they ask for a city's schools. Other
// names ("延边朝鲜族自治州") stay whole. Empty texts when the table has no city.
struct PickedCity {
    QString province;
    QString city;
    Coordinate coordinate;
};

class CityPickerSheet : public PickerSheet, public ActionSheet {
public:
    static constexpr int closeIndex = 0;
    static constexpr int confirmIndex = 1;

    // The table defaults to the shipped one (which throws ui::LoadError when it is missing).
    static std::shared_ptr<CityPickerSheet> create(const QString& title, std::weak_ptr<ActionSheetDelegate> delegate,
                                                   std::shared_ptr<const CityTable> table = nullptr);
    CityPickerSheet(const QString& title, std::weak_ptr<ActionSheetDelegate> delegate,
                    std::shared_ptr<const CityTable> table);
    ~CityPickerSheet() override;
    const char* className() const override { return "CityPickerSheet"; }

    QString title() const;
    // Held weakly: the screen that opens the sheet is its delegate.
    std::shared_ptr<ActionSheetDelegate> delegate() const { return m_delegate.lock(); }
    void setDelegate(std::weak_ptr<ActionSheetDelegate> delegate) { m_delegate = std::move(delegate); }
    std::shared_ptr<ActionSheetDelegate> actionSheetDelegate() const override { return delegate(); }

    PickedCity locate() const;

    const std::shared_ptr<Label>& titleLabel() const { return m_titleLabel; }
    const std::shared_ptr<Button>& closeButton() const { return m_closeButton; }
    const std::shared_ptr<Button>& confirmButton() const { return m_confirmButton; }

    // The buttons' actions.
    void close() { finish(closeIndex); }
    void confirm() { finish(confirmIndex); }

protected:
    void layoutBar(double width) override;

private:
    // Slides away, then tells the delegate at once, while the sheet is still on its way out.
    void finish(int index);

    std::weak_ptr<ActionSheetDelegate> m_delegate;
    std::shared_ptr<CityWheels> m_wheels;
    std::shared_ptr<Label> m_titleLabel;
    std::shared_ptr<Button> m_closeButton;
    std::shared_ptr<Button> m_confirmButton;
};

}  // namespace ui
