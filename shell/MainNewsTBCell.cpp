#include "shell/MainNewsTBCell.h"

#include "platform/Font.h"
#include "platform/Label.h"
#include "shell/MainNewsData.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kMargin = 20;
// The least room between two texts of the row below the title.
constexpr double kGap = 8;

double textWidth(const ui::Label& label) { return std::ceil(label.sizeThatFits({}).width); }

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
    m_title->setFrame(ui::Rect(kMargin, 0, w - 2 * kMargin, 3 * h / 5));

    // The row below the title, each label as wide as its text: the time, whole, at the right end;
    // the click count in the middle of the row where the publisher leaves it room, else moved right
    // up to the time; the publisher from the left, shortened only where the row cannot hold all three.
    const double y = h / 2;
    const double rowHeight = 2 * h / 5;
    const double time = textWidth(*m_time);
    const double timeStart = w - kMargin - time;
    m_time->setFrame(ui::Rect(timeStart, y, time, rowHeight));
    const double count = textWidth(*m_tapCount);
    const double countStart =
        std::min(timeStart - kGap - count, std::max(kMargin + textWidth(*m_publish) + kGap, (w - count) / 2));
    m_tapCount->setFrame(ui::Rect(countStart, y, count, rowHeight));
    m_publish->setFrame(ui::Rect(kMargin, y, std::max(0.0, countStart - kGap - kMargin), rowHeight));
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
