#include "shell/MainNewsTBCell.h"

#include "platform/Font.h"
#include "platform/Label.h"
#include "shell/MainNewsData.h"

#include <algorithm>

namespace {

std::shared_ptr<ui::Label> newsLabel(double fontSize, const ui::Color& color, ui::TextAlignment alignment) {
    auto label = ui::Label::create();
    label->setFont(ui::Font::systemFont(fontSize));
    label->setTextColor(color);
    label->setTextAlignment(alignment);
    return label;
}

}  // namespace

std::shared_ptr<MainNewsTBCell> MainNewsTBCell::create(Style style, const QString& reuseIdentifier) {
    return std::make_shared<MainNewsTBCell>(style, reuseIdentifier, true);
}

std::shared_ptr<MainNewsTBCell> MainNewsTBCell::createWithGuide(Style guide, const QString& reuseIdentifier) {
    return std::make_shared<MainNewsTBCell>(guide, reuseIdentifier, false);
}

MainNewsTBCell::MainNewsTBCell(Style style, const QString& reuseIdentifier, bool withLabels)
    : TableViewCell(style, reuseIdentifier) {
    if (!withLabels) return;
    m_title = newsLabel(18, ui::Color::black(), ui::TextAlignment::Left);
    m_publish = newsLabel(13, ui::Color::lightGray(), ui::TextAlignment::Left);
    m_tapCount = newsLabel(13, ui::Color::lightGray(), ui::TextAlignment::Center);
    m_time = newsLabel(13, ui::Color::lightGray(), ui::TextAlignment::Right);
    for (const auto& label : {m_title, m_publish, m_tapCount, m_time}) addSubview(label);
}

void MainNewsTBCell::setData(const MainNewsData& data) {
    m_ID = data.id();
    if (!m_title) return;
    m_title->setText(data.title());
    m_publish->setText(QStringLiteral("发布者:") + data.publish());
    m_tapCount->setText(QStringLiteral("点击:%1").arg(data.tapCount()));
    m_time->setText(data.time());
}

void MainNewsTBCell::layoutSubviews() {
    TableViewCell::layoutSubviews();
    if (!m_title) return;
    const double w = bounds().width();
    const double h = bounds().height();
    m_title->setFrame(ui::Rect(20, 0, w - 40, 3 * h / 5));
    m_publish->setFrame(ui::Rect(20, h / 2, w / 3, 2 * h / 5));
    m_tapCount->setFrame(ui::Rect(w / 3, h / 2, w / 3, 2 * h / 5));
    m_time->setFrame(ui::Rect(2 * w / 3, h / 2, w / 3 - 20, 2 * h / 5));
}

double MainNewsTBCell::heigtOfLabelForFromString(const QString& text, double fontSizeandLabelWidth,
                                                 double andFontSize) const {
    const double height = ui::Font::systemFont(andFontSize).sizeOfText(text, fontSizeandLabelWidth).height;
    return std::min(height, 20000.0);
}

double MainNewsTBCell::heightContentBackgroundView(const QString& text) const {
    const double height = heigtOfLabelForFromString(text, 290, 16);
    return height < 30 ? 40 : height + 10;
}
