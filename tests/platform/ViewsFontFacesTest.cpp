// The faces text is drawn with: the build's own cut of the CJK face, and the whole face behind it
// for characters the cut leaves out, drawn with the very same glyph.
#include "platform/Font.h"

#include <QFont>
#include <QFontMetricsF>
#include <QImage>
#include <QPainter>
#include <QRawFont>
#include <QTextLayout>

#include <gtest/gtest.h>

using namespace ui;

namespace {

// Outside GB 2312, so outside the app's cut, but in the whole Simplified Chinese face.
const QString kRareCharacter = QStringLiteral("镕");

// The whole face alone, as text was drawn before the app had faces of its own.
QFont wholeFace(double size, bool bold) {
    QFont font(QString::fromLatin1(Font::faceFamily()));
    font.setStyleStrategy(QFont::NoFontMerging);
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setPointSizeF(size);
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    return font;
}

QImage drawn(const QString& text, const QFont& font) {
    QImage image(400, 80, QImage::Format_ARGB32_Premultiplied);
    image.setDotsPerMeterX(qRound(72 / 0.0254));
    image.setDotsPerMeterY(qRound(72 / 0.0254));
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setFont(font);
    painter.setPen(Qt::black);
    painter.drawText(QPointF(4, 56), text);
    return image;
}

}  // namespace

#ifdef JIAXIAO_FACE_DIR

namespace {

// The families a laid-out text's glyphs come from, run by run, with the runs' glyphs.
std::vector<std::pair<QString, QList<quint32>>> glyphRuns(const QString& text, const QFont& font) {
    QTextLayout layout(text, font);
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    std::vector<std::pair<QString, QList<quint32>>> runs;
    for (const QGlyphRun& run : layout.glyphRuns()) runs.emplace_back(run.rawFont().familyName(), run.glyphIndexes());
    return runs;
}

}  // namespace

TEST(ViewsFontFaces, TextIsDrawnWithTheBuildsOwnCutOfTheFace) {
    for (const bool bold : {false, true}) {
        SCOPED_TRACE(bold ? "bold" : "regular");
        const QString file = QStringLiteral(JIAXIAO_FACE_DIR) +
                             (bold ? QStringLiteral("/JiaxiaoSansSC-Bold.otf") : QStringLiteral("/JiaxiaoSansSC-Regular.otf"));
        const QRawFont cut(file, 20);
        ASSERT_TRUE(cut.isValid());
        const QRawFont used = QRawFont::fromFont((bold ? Font::boldSystemFont(20) : Font::systemFont(20)).qfont());
        EXPECT_EQ(used.familyName(), QString::fromLatin1(Font::ownFaceFamily()));
        EXPECT_EQ(used.weight(), bold ? QFont::Bold : QFont::Normal);
        // The very file: its outlines, and some 5500 glyphs, not the collection's 65535.
        EXPECT_EQ(used.fontTable("CFF "), cut.fontTable("CFF "));
        const QByteArray maxp = used.fontTable("maxp");
        ASSERT_GE(maxp.size(), 6);
        const int glyphCount = (static_cast<unsigned char>(maxp[4]) << 8) | static_cast<unsigned char>(maxp[5]);
        EXPECT_GT(glyphCount, 4500);
        EXPECT_LT(glyphCount, 7000);
        // What the app writes is in it: Latin, punctuation, full-width forms and common hanzi.
        for (const QChar c : QStringLiteral("Aé…、。「」！？（）：驾校预约练车教练评价")) {
            EXPECT_TRUE(used.supportsCharacter(c)) << QString(c).toStdString();
        }
        EXPECT_FALSE(used.supportsCharacter(kRareCharacter.at(0)));
        // The same metrics as the whole face, so layouts do not move.
        const QRawFont whole = QRawFont::fromFont(wholeFace(20, bold));
        EXPECT_EQ(whole.familyName(), QString::fromLatin1(Font::faceFamily()));
        EXPECT_DOUBLE_EQ(used.ascent(), whole.ascent());
        EXPECT_DOUBLE_EQ(used.descent(), whole.descent());
    }
}

TEST(ViewsFontFaces, CharactersOutsideTheCutComeFromTheWholeFaceWithTheSameGlyph) {
    const QString text = QStringLiteral("钱") + kRareCharacter + QStringLiteral("锋 Coach");
    for (const bool bold : {false, true}) {
        SCOPED_TRACE(bold ? "bold" : "regular");
        const QFont font = (bold ? Font::boldSystemFont(40) : Font::systemFont(40)).qfont();
        const auto runs = glyphRuns(text, font);
        const QList<quint32> wholeGlyph = QRawFont::fromFont(wholeFace(40, bold)).glyphIndexesForString(kRareCharacter);
        ASSERT_EQ(wholeGlyph.size(), 1);
        ASSERT_NE(wholeGlyph[0], 0u);
        bool fromWholeFace = false;
        for (const auto& [family, glyphs] : runs) {
            if (family == QString::fromLatin1(Font::faceFamily())) {
                fromWholeFace = true;
                EXPECT_EQ(glyphs, wholeGlyph);
            } else {
                EXPECT_EQ(family, QString::fromLatin1(Font::ownFaceFamily()));
            }
        }
        EXPECT_TRUE(fromWholeFace);
        // Drawn, the line is pixel for pixel what the whole face draws: no box, no other family.
        const QImage image = drawn(text, font);
        EXPECT_EQ(image, drawn(text, wholeFace(40, bold)));
        EXPECT_NE(image, drawn(QStringLiteral("钱锋 Coach"), font));
    }
}

#endif

TEST(ViewsFontFaces, MeasuresAsTheWholeFaceDoes) {
    // Whichever face draws, widths and line heights are the whole face's own.
    const QString text = QStringLiteral("预约练车 Coach 2015，") + kRareCharacter;
    for (const bool bold : {false, true}) {
        const Font font = bold ? Font::boldSystemFont(18) : Font::systemFont(18);
        const QImage device = drawn(QString(), QFont());  // 72 dots per inch: a point is a pixel
        const double width = QFontMetricsF(wholeFace(1000, bold), &device).horizontalAdvance(text);
        EXPECT_NEAR(font.widthOfText(text), width * 18 / 1000, 1e-6);
    }
}
