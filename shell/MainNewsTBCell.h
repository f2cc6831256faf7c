#pragma once
// One news row of the hub's news table: the title across the top, and below it the publisher,
// the click count and the publication time side by side. The labels lie on the cell itself.
#include "platform/TableViewCell.h"

#include <QString>

#include <memory>

namespace ui {
class Label;
}
class MainNewsData;

class MainNewsTBCell : public ui::TableViewCell {
public:
    // A news cell with its four labels.
    static std::shared_ptr<MainNewsTBCell> create(Style style = Style::Default, const QString& reuseIdentifier = {});
    // A plain cell without labels (the banner's slot above the news); `guide` is the cell style.
    static std::shared_ptr<MainNewsTBCell> createWithGuide(Style guide, const QString& reuseIdentifier = {});

    MainNewsTBCell(Style style, const QString& reuseIdentifier, bool withLabels);
    const char* className() const override { return "MainNewsTBCell"; }

    // Fills the labels from a row and keeps the row's news identifier.
    void setData(const MainNewsData& data);
    const QString& getID() const { return m_ID; }

    // Null on a cell made without labels.
    const std::shared_ptr<ui::Label>& title() const { return m_title; }
    const std::shared_ptr<ui::Label>& publish() const { return m_publish; }
    const std::shared_ptr<ui::Label>& tapCount() const { return m_tapCount; }
    const std::shared_ptr<ui::Label>& time() const { return m_time; }

    void layoutSubviews() override;

    // The height of `text` in the system font of size `andFontSize`, wrapped at
    // `fontSizeandLabelWidth` points, at most 20000 points.
    double heigtOfLabelForFromString(const QString& text, double fontSizeandLabelWidth, double andFontSize) const;
    // A content height for `text` at width 290 in the system font of size 16: 40 for a text under
    // 30 points high, otherwise its height plus 10.
    double heightContentBackgroundView(const QString& text) const;

private:
    std::shared_ptr<ui::Label> m_title;
    std::shared_ptr<ui::Label> m_publish;
    std::shared_ptr<ui::Label> m_tapCount;
    std::shared_ptr<ui::Label> m_time;
    QString m_ID;
};
