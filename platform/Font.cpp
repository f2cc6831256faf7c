#include "platform/Font.h"

#include "platform/LoadError.h"

#include <QFont>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetricsF>
#include <QImage>
#include <QTextLayout>

#include <algorithm>
#include <memory>

namespace ui {

namespace {

// Text is laid out at a large reference size and scaled down, so that no pixel rounding creeps
// into the metrics: they stay linear in the font size.
constexpr double kReferenceSize = 1000;

// Where Debian's fonts-noto-cjk puts the face, for machines whose font configuration does not list
// it (the offscreen platform in a bare container).
const char* const kFaceFiles[] = {
    "/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc",
    "/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc",
};

// The same face cut down by the build to the characters the app writes (see tools/fonts): far
// fewer pages of it are touched than of the whole collections, which stay the fallback for any
// other character. Absent when the build machine had no fonttools.
#ifdef JIAXIAO_FACE_DIR
const char* const kOwnFaceFiles[] = {
    JIAXIAO_FACE_DIR "/JiaxiaoSansSC-Regular.otf",
    JIAXIAO_FACE_DIR "/JiaxiaoSansSC-Bold.otf",
};
#endif

// A device of 72 dots per inch: one point is one pixel.
const QImage& measuringDevice() {
    static const QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32);
        const int dotsPerMeter = qRound(72 / 0.0254);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        return image;
    }();
    return device;
}

// Installs the app's own faces when the build made them; says whether it did.
bool installOwnFaces() {
#ifdef JIAXIAO_FACE_DIR
    for (const char* file : kOwnFaceFiles) {
        if (QFontDatabase::addApplicationFont(QString::fromUtf8(file)) < 0) return false;
    }
    return QFontDatabase::hasFamily(QString::fromLatin1(Font::ownFaceFamily()));
#else
    return false;
#endif
}

bool ownFacesInstalled() {
    static const bool installed = installOwnFaces();
    return installed;
}

QFont faceAt(double size, bool bold) {
    const QString family = QString::fromLatin1(Font::faceFamily());
    QFont font(family);
    if (ownFacesInstalled()) {
        // The app's face first; a glyph it lacks comes from the whole face, the same outline.
        font.setFamilies({QString::fromLatin1(Font::ownFaceFamily()), family});
    } else {
        // Forced: no fallback to another family for missing glyphs.
        font.setStyleStrategy(QFont::NoFontMerging);
    }
    // No hinting of the outlines.
    font.setHintingPreference(QFont::PreferNoHinting);
    font.setPointSizeF(size);
    font.setWeight(bold ? QFont::Bold : QFont::Normal);
    return font;
}

void ensureFaceInstalled() {
    static const bool installed = [] {
        const QString family = QString::fromLatin1(Font::faceFamily());
        if (!QFontDatabase::hasFamily(family)) {
            for (const char* file : kFaceFiles) QFontDatabase::addApplicationFont(QString::fromLatin1(file));
        }
        const QString drawn = ownFacesInstalled() ? QString::fromLatin1(Font::ownFaceFamily()) : family;
        return QFontDatabase::hasFamily(family) && QFontInfo(faceAt(kReferenceSize, false)).family() == drawn;
    }();
    if (!installed) {
        throw LoadError(std::string("the font \"") + Font::faceFamily() +
                        "\" is not installed (Debian package fonts-noto-cjk); text cannot be measured");
    }
}

struct Face {
    QFont font;
    QFontMetricsF metrics;
    explicit Face(bool bold) : font(faceAt(kReferenceSize, bold)), metrics(font, &measuringDevice()) {}
};

// Each weight is opened when first measured: a screen without bold text never loads its face.
const Face& face(bool bold) {
    ensureFaceInstalled();
    if (bold) {
        static const Face boldFace(true);
        return boldFace;
    }
    static const Face regular(false);
    return regular;
}

QString withLineSeparators(QString text) {
    text.replace(QLatin1String("\r\n"), QString(QChar::LineSeparator));
    text.replace(QLatin1Char('\n'), QChar::LineSeparator);
    text.replace(QChar::ParagraphSeparator, QChar::LineSeparator);
    return text;
}

// A line as shown: without the break that ended it and without trailing blanks, which take no room.
QString shownLine(const QString& text, int start, int length) {
    QString line = text.mid(start, length);
    while (!line.isEmpty() && (line.back() == QChar::LineSeparator || line.back().isSpace())) line.chop(1);
    return line;
}

}  // namespace

Font Font::systemFont(double size) { return Font(QString(), size, false); }
Font Font::boldSystemFont(double size) { return Font(QString(), size, true); }
Font Font::named(const QString& name, double size) {
    return Font(name, size, name.contains(QLatin1String("Bold"), Qt::CaseInsensitive));
}

Font Font::withSize(double size) const { return Font(m_name, size, m_bold); }

double Font::ascender() const { return face(m_bold).metrics.ascent() * m_size / kReferenceSize; }
double Font::descender() const { return face(m_bold).metrics.descent() * m_size / kReferenceSize; }
double Font::lineHeight() const { return ascender() + descender(); }

double Font::widthOfText(const QString& text) const {
    return face(m_bold).metrics.horizontalAdvance(text) * m_size / kReferenceSize;
}

QStringList Font::wrapText(const QString& text, double width, bool breakAnywhere, int maxLines, bool* more) const {
    if (more) *more = false;
    if (text.isEmpty()) return {};
    const Face& f = face(m_bold);
    const QString laidOut = withLineSeparators(text);
    QTextLayout layout(laidOut, f.font, &measuringDevice());
    QTextOption option;
    const bool wraps = width > 0;
    option.setWrapMode(!wraps ? QTextOption::NoWrap
                              : breakAnywhere ? QTextOption::WrapAnywhere : QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    // With no wrapping every line is as wide as it likes; explicit breaks still end lines.
    const double lineWidth = wraps ? width * kReferenceSize / m_size : 1e9;

    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(lineWidth);
        lines << shownLine(laidOut, line.textStart(), line.textLength());
        if (maxLines > 0 && lines.size() == maxLines) {
            if (more) *more = line.textStart() + line.textLength() < laidOut.size();
            break;
        }
    }
    layout.endLayout();
    return lines;
}

Size Font::sizeOfText(const QString& text, double maxWidth, double lineSpacing) const {
    const QStringList lines = wrapText(text, maxWidth);
    if (lines.isEmpty()) return {};
    double width = 0;
    for (const QString& line : lines) width = std::max(width, widthOfText(line));
    const auto count = static_cast<double>(lines.size());
    return {width, count * lineHeight() + (count - 1) * lineSpacing};
}

QString Font::elidedText(const QString& text, double width, Elision where) const {
    const Qt::TextElideMode mode = where == Elision::Head     ? Qt::ElideLeft
                                   : where == Elision::Middle ? Qt::ElideMiddle
                                                              : Qt::ElideRight;
    if (widthOfText(text) <= width) return text;
    return face(m_bold).metrics.elidedText(text, mode, width * kReferenceSize / m_size);
}

QFont Font::qfont() const {
    ensureFaceInstalled();
    return faceAt(m_size, m_bold);
}

}  // namespace ui
