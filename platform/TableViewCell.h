#pragma once
// One row of a table. Cells made in code show a text label, a detail label and an image by their
// style; cells from nibs bring their own views. A table reuses cells that scroll away: it calls
// prepareForReuse before handing one out again.
#include "platform/View.h"

#include <QString>
#include <functional>

namespace ui {

class Button;
class ImageView;
class Label;

class TableViewCell : public View {
public:
    enum class Style { Default, Value1, Value2, Subtitle };
    enum class SelectionStyle { None, Blue, Gray, Default };
    enum class AccessoryType { None, DisclosureIndicator, Checkmark };
    enum class EditingStyle { None, Delete };

    static std::shared_ptr<TableViewCell> create(Style style = Style::Default, const QString& reuseIdentifier = {});
    explicit TableViewCell(Style style = Style::Default, const QString& reuseIdentifier = {});
    ~TableViewCell() override;
    const char* className() const override { return "TableViewCell"; }

    Style style() const { return m_style; }
    const QString& reuseIdentifier() const { return m_reuseIdentifier; }
    // Set by whoever makes the cell: code, or the nib loader from the nib.
    void setReuseIdentifier(const QString& identifier) { m_reuseIdentifier = identifier; }

    // The cell's own views go here, so that the accessory and the delete button can take room.
    const std::shared_ptr<View>& contentView() const { return m_contentView; }
    // Made on first use, inside the content view. The Default style has no detail label (null).
    std::shared_ptr<Label> textLabel();
    std::shared_ptr<Label> detailTextLabel();
    std::shared_ptr<ImageView> imageView();

    SelectionStyle selectionStyle() const { return m_selectionStyle; }
    void setSelectionStyle(SelectionStyle style) { m_selectionStyle = style; }
    AccessoryType accessoryType() const { return m_accessoryType; }
    void setAccessoryType(AccessoryType type);

    bool isSelected() const { return m_selected; }
    virtual void setSelected(bool selected, bool animated = false);
    bool isHighlighted() const { return m_highlighted; }
    virtual void setHighlighted(bool highlighted, bool animated = false);

    // Back to a clean state before the table hands the cell out again.
    virtual void prepareForReuse();

    // The swipe-to-delete confirmation: a button at the cell's right edge. The table shows and
    // hides it; a tap on it runs `onConfirm`.
    void showDeleteConfirmation(const QString& title, std::function<void()> onConfirm);
    void hideDeleteConfirmation();
    const std::shared_ptr<Button>& deleteConfirmationButton() const { return m_deleteButton; }
    bool isShowingDeleteConfirmation() const { return m_deleteButton != nullptr; }

    void layoutSubviews() override;

private:
    double accessoryWidth() const;

    Style m_style;
    QString m_reuseIdentifier;
    std::shared_ptr<View> m_contentView;
    std::shared_ptr<Label> m_textLabel;
    std::shared_ptr<Label> m_detailTextLabel;
    std::shared_ptr<ImageView> m_imageView;
    std::shared_ptr<Button> m_deleteButton;
    SelectionStyle m_selectionStyle = SelectionStyle::Default;
    AccessoryType m_accessoryType = AccessoryType::None;
    bool m_selected = false;
    bool m_highlighted = false;
};

}  // namespace ui
