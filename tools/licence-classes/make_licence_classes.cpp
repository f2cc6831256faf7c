// Draws the table of driving-licence classes ("准驾车型及代号"): each class's code, its name, the
// vehicles it allows and the other classes it includes, with the two classes most learners take
// (C1, C2) marked. Text in the CJK font that the app bundles, so the picture is the same on every
// machine. Usage: make-licence-classes <output.png>
#include <QFont>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QString>

#include <cstdio>
#include <vector>

namespace {

// One table row. The code is read as Latin-1, both when drawn and in the C1/C2 test. The other
// three fields are UTF-8, and "—" stands for a class that includes no other.
struct LicenceClass {
    const char* code;
    const char* name;
    const char* vehicles;
    const char* includes;
};

// Rows are drawn in this order, and the heights vector is filled from it index by index, so both
// loops must walk this same list.
const std::vector<LicenceClass> classes = {
    {"A1", "大型客车", "大型载客汽车", "A3、B1、B2、C1、C2、C3、C4、M"},
    {"A2", "重型牵引挂车", "总质量大于4500kg的汽车列车", "B1、B2、C1、C2、C3、C4、C6、M"},
    {"A3", "城市公交车", "核载10人以上的城市公共汽车", "C1、C2、C3、C4"},
    {"B1", "中型客车", "中型载客汽车（含核载10人以上、19人以下的城市公共汽车）", "C1、C2、C3、C4、M"},
    {"B2", "大型货车", "重型、中型载货汽车；重型、中型专项作业车", "C1、C2、C3、C4、M"},
    {"C1", "小型汽车", "小型、微型载客汽车以及轻型、微型载货汽车；轻、小、微型专项作业车", "C2、C3"},
    {"C2", "小型自动挡汽车", "小型、微型自动挡载客汽车以及轻型、微型自动挡载货汽车", "—"},
    {"C3", "低速载货汽车", "低速载货汽车", "C4"},
    {"C4", "三轮汽车", "三轮汽车", "—"},
    {"C5", "残疾人专用小型自动挡载客汽车", "残疾人专用小型、微型自动挡载客汽车（允许上肢、右下肢或者双下肢残疾人驾驶）",
     "—"},
    {"C6", "轻型牵引挂车", "总质量小于（不包含等于）4500kg的汽车列车", "—"},
    {"D", "普通三轮摩托车", "发动机排量大于50ml或者最大设计车速大于50km/h的三轮摩托车", "E、F"},
    {"E", "普通二轮摩托车", "发动机排量大于50ml或者最大设计车速大于50km/h的二轮摩托车", "F"},
    {"F", "轻便摩托车", "发动机排量小于等于50ml，最大设计车速小于等于50km/h的摩托车", "—"},
    {"M", "轮式专用机械车", "轮式专用机械车", "—"},
    {"N", "无轨电车", "无轨电车", "—"},
    {"P", "有轨电车", "有轨电车", "—"},
};

const QColor green(61, 162, 30);
const QColor darkGreen(47, 138, 20);
const QColor paleGreen(241, 249, 237);
const QColor line(220, 220, 220);
const QColor text(51, 51, 51);
const QColor grey(120, 120, 120);

constexpr int width = 720;
constexpr int margin = 20;
constexpr int pad = 10;
// Columns: code, class and vehicles, included classes.
constexpr int codeWidth = 72;
constexpr int includesWidth = 170;
// The class-and-vehicles column is 720 − 40 − 72 − 170 = 438 wide. Its text has 418 after pad on
// each side.
constexpr int middleWidth = width - 2 * margin - codeWidth - includesWidth;

QFont font(const QString& family, int pixels, bool bold = false) {
    QFont f(family);
    f.setPixelSize(pixels);
    f.setBold(bold);
    return f;
}

// The 10000-tall rectangle leaves only wrapping at width w to decide the height. The drawing code
// calls this again, so each text rectangle matches the height measured for its row.
int wrappedHeight(const QFont& f, int w, const QString& s) {
    return QFontMetrics(f).boundingRect(QRect(0, 0, w, 10000), Qt::TextWordWrap, s).height();
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    // The QGuiApplication comes first because font loading and metrics need it. The exit codes are
    // 2 for usage and 1 for a failed write.
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-licence-classes <output.png>\n");
        return 2;
    }
    QString family = QStringLiteral("sans-serif");
    // If the font file is absent the id is negative and family stays "sans-serif". The picture
    // then depends on the machine's fonts.
    const int id =
        QFontDatabase::addApplicationFont(QStringLiteral("/usr/share/fonts/opentype/noto/NotoSansCJK-Regular.ttc"));
    if (id >= 0) {
        // The proportional face, not its monospaced sibling in the same collection.
        for (const QString& f : QFontDatabase::applicationFontFamilies(id))
            if (f == QLatin1String("Noto Sans CJK SC")) family = f;
    }
    // The bold collection is only registered, with no check. The family name is still the one
    // taken from the regular file.
    QFontDatabase::addApplicationFont(QStringLiteral("/usr/share/fonts/opentype/noto/NotoSansCJK-Bold.ttc"));

    const QFont titleFont = font(family, 32, true);
    const QFont headFont = font(family, 22, true);
    const QFont codeFont = font(family, 28, true);
    const QFont nameFont = font(family, 23, true);
    const QFont bodyFont = font(family, 21);
    const QFont noteFont = font(family, 19);

    const QString title = QStringLiteral("机动车驾驶证准驾车型及代号");
    const QString note = QStringLiteral(
        "注：依据《机动车驾驶证申领和使用规定》。“可驾驶其他车型”指持该证还可以驾驶的准驾车型。"
        "多数学员报考 C1（小型汽车，手动挡）或 C2（小型自动挡汽车）。");

    // Row heights first, then the picture.
    const int textWidth = middleWidth - 2 * pad;
    std::vector<int> heights;
    for (const LicenceClass& c : classes) {
        // A row is as tall as name + 4 px + vehicles, or the includes text if that is taller, plus
        // pad above and below. Example: name 30, vehicles 56 and includes 28 give h = 90, so the
        // row is 110.
        int h = wrappedHeight(nameFont, textWidth, QString::fromUtf8(c.name)) + 4 +
                wrappedHeight(bodyFont, textWidth, QString::fromUtf8(c.vehicles));
        h = std::max(h, wrappedHeight(bodyFont, includesWidth - 2 * pad, QString::fromUtf8(c.includes)));
        heights.push_back(h + 2 * pad);
    }
    const int titleHeight = 76;
    const int headHeight = 46;
    // The image height is 76 + 46 + the note + 20 + the sum of the rows, so the margin lies only
    // below the note.
    const int noteHeight = wrappedHeight(noteFont, width - 2 * margin, note) + 2 * pad;
    int height = titleHeight + headHeight + noteHeight + margin;
    for (int h : heights) height += h;

    // Filled white so the PNG has an opaque background instead of the image's uninitialised
    // pixels.
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);

    p.setFont(titleFont);
    p.setPen(darkGreen);
    p.drawText(QRect(margin, 0, width - 2 * margin, titleHeight), Qt::AlignCenter, title);

    // Column edges: x0 = 20, x1 = 92, x2 = 530, x3 = 700.
    const int x0 = margin, x1 = margin + codeWidth, x2 = x1 + middleWidth, x3 = width - margin;
    int y = titleHeight;
    p.fillRect(QRect(x0, y, x3 - x0, headHeight), green);
    p.setFont(headFont);
    p.setPen(Qt::white);
    p.drawText(QRect(x0, y, codeWidth, headHeight), Qt::AlignCenter, QStringLiteral("代号"));
    p.drawText(QRect(x1 + pad, y, middleWidth - 2 * pad, headHeight), Qt::AlignVCenter | Qt::AlignLeft,
               QStringLiteral("准驾车型 · 准予驾驶的车辆"));
    p.drawText(QRect(x2 + pad, y, includesWidth - 2 * pad, headHeight), Qt::AlignVCenter | Qt::AlignLeft,
               QStringLiteral("可驾驶其他车型"));
    y += headHeight;

    for (size_t i = 0; i < classes.size(); ++i) {
        const LicenceClass& c = classes[i];
        const int h = heights[i];
        const bool common =
            QLatin1String(c.code) == QLatin1String("C1") || QLatin1String(c.code) == QLatin1String("C2");
        // The pale fill is drawn before the lines and text so they stay on top.
        if (common) p.fillRect(QRect(x0, y, x3 - x0, h), paleGreen);
        p.setPen(QPen(line, 1));
        // Each row draws its bottom line and both inner column lines. The outer left and right
        // borders are drawn once after the loop, down to the final y.
        p.drawLine(x0, y + h, x3, y + h);
        p.drawLine(x1, y, x1, y + h);
        p.drawLine(x2, y, x2, y + h);

        p.setFont(codeFont);
        p.setPen(common ? darkGreen : text);
        p.drawText(QRect(x0, y, codeWidth, h), Qt::AlignCenter, QString::fromLatin1(c.code));

        const QString name = QString::fromUtf8(c.name);
        // Measured again as in the heights loop, so the vehicles text starts just below the name,
        // 4 px lower.
        const int nameHeight = wrappedHeight(nameFont, textWidth, name);
        p.setFont(nameFont);
        p.setPen(common ? darkGreen : text);
        p.drawText(QRect(x1 + pad, y + pad, textWidth, nameHeight), Qt::TextWordWrap, name);
        p.setFont(bodyFont);
        p.setPen(grey);
        p.drawText(QRect(x1 + pad, y + pad + nameHeight + 4, textWidth, h), Qt::TextWordWrap,
                   QString::fromUtf8(c.vehicles));
        p.setPen(text);
        // The included classes are centred vertically in the row, while the name and vehicles
        // start at the top pad.
        p.drawText(QRect(x2 + pad, y, includesWidth - 2 * pad, h), Qt::AlignVCenter | Qt::TextWordWrap,
                   QString::fromUtf8(c.includes));
        y += h;
    }
    p.setPen(QPen(line, 1));
    p.drawLine(x0, titleHeight, x0, y);
    p.drawLine(x3, titleHeight, x3, y);

    p.setFont(noteFont);
    p.setPen(grey);
    p.drawText(QRect(margin, y + pad, width - 2 * margin, noteHeight), Qt::TextWordWrap, note);
    p.end();

    // argv[1] is decoded with the local 8-bit encoding, the one the shell passed it in.
    if (!image.save(QString::fromLocal8Bit(argv[1]), "PNG")) {
        std::fprintf(stderr, "make-licence-classes: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
