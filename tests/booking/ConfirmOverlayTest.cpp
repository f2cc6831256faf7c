// The confirm overlays of both hour-slot screens with one to ten picks on every phone: the whole
// confirm text, down to the total, can be read between the title bar and the buttons, and the box
// stays on the screen.
#include "BookingScreenFixture.h"

#include "platform/ScrollView.h"
#include "platform/View.h"

#include <QRegularExpression>

namespace {

const QString bookingPath = QStringLiteral("/App/YuYueService/");

std::shared_ptr<ui::Button> boxButton(const ui::View& box, const QString& title) {
    for (const auto& view : box.subviews())
        if (auto button = std::dynamic_pointer_cast<ui::Button>(view); button && button->currentTitle() == title)
            return button;
    return nullptr;
}

QString withoutBlanks(QString text) { return text.remove(QRegularExpression(QStringLiteral("\\s"))); }

}  // namespace

class ConfirmOverlay : public BookingScreenFixture {
protected:
    void SetUp() override {
        BookingScreenFixture::SetUp();
        AppConfig::overrideServiceBaseAddress(m_server.baseAddress());
    }

    // Picks the first `picks` slots, opens the overlay and checks that every line of its text
    // shows in full between the title bar and the buttons, in a box on the screen.
    void expectReadable(HourSlotBookingController& screen, int picks, ui::Size size) {
        for (int slot = 0; slot < picks; ++slot) tap(*screen.slotButtons()[static_cast<size_t>(slot)]);
        ASSERT_EQ(screen.timeArray.size(), picks);
        screen.submit();
        ui::RunLoop::main().advance(1.0);
        m_window->layoutIfNeeded();
        const auto& box = screen.contentView;
        ASSERT_TRUE(box && box->superview());

        const ui::Rect onScreen = box->convertRectTo(box->bounds(), nullptr);
        EXPECT_GE(onScreen.y(), 0);
        EXPECT_LE(onScreen.maxY(), size.height);

        std::shared_ptr<ui::Label> message;
        for (const auto& view : box->subviews())
            if (auto found = std::dynamic_pointer_cast<ui::Label>(view); found && found->numberOfLines() == 0)
                message = found;
        for (const auto& view : box->subviews())
            if (std::dynamic_pointer_cast<ui::ScrollView>(view))
                for (const auto& inner : view->subviews())
                    if (auto found = std::dynamic_pointer_cast<ui::Label>(inner)) message = found;
        ASSERT_TRUE(message) << "the confirm text";
        EXPECT_TRUE(message->text().contains(screen.totalHours));

        // Every line of the text shows, none cut: the lines the label draws hold the whole text.
        EXPECT_EQ(withoutBlanks(message->lines().join(QString())), withoutBlanks(message->text()));
        // The part of the box the message takes lies under the title bar, above the buttons and
        // within the box's width; a message taller than that scrolls over its whole height.
        const std::shared_ptr<ui::View> holder =
            message->superview() == box ? std::static_pointer_cast<ui::View>(message) : message->superview();
        const ui::Rect area = holder->frame();
        const auto cancel = boxButton(*box, "取消");
        const auto confirm = boxButton(*box, "确定");
        ASSERT_TRUE(cancel && confirm);
        EXPECT_GE(area.y(), 30) << "under the title bar";
        EXPECT_LE(area.maxY(), cancel->frame().y()) << "above the buttons";
        EXPECT_EQ(cancel->frame().y(), confirm->frame().y());
        EXPECT_LE(cancel->frame().maxY(), box->frame().height());
        EXPECT_GE(area.x(), 0);
        EXPECT_LE(area.maxX(), box->frame().width());
        if (auto page = std::dynamic_pointer_cast<ui::ScrollView>(holder))
            EXPECT_GE(page->contentSize().height, message->frame().height());
        else
            EXPECT_GE(message->frame().height(), message->sizeThatFits({message->frame().width(), 0}).height);
    }

    ScriptedServer m_server;
};

TEST_F(ConfirmOverlay, TheWholeConfirmTextOfOneToTenPicksCanBeReadOnEveryPhone) {
    const ui::Size phones[] = {{320, 480}, {320, 568}, {375, 667}, {414, 736}};
    for (const ui::Size phone : phones) {
        for (int picks = 1; picks <= HourSlotBookingController::slotCount; ++picks) {
            SCOPED_TRACE(QStringLiteral("%1x%2, %3 picks").arg(phone.width).arg(phone.height).arg(picks).toStdString());
            {
                SCOPED_TRACE("the free booking");
                m_server.answerJson(bookingPath, R"({"err":"700","yuyueInfo":[]})");
                const int asked = m_server.requestCount();
                auto free = openFree(QStringLiteral("80"), QStringLiteral("100"), phone);
                ASSERT_TRUE(waitForRequests(m_server, asked + 1));
                letNoticesGo();
                expectReadable(*free, picks, phone);
                m_below->dismissViewController(false);
            }
            {
                SCOPED_TRACE("the general booking");
                m_server.answerJson(bookingPath, R"({"err":"1100","Info":[]})");
                const int asked = m_server.requestCount();
                auto general = openGeneral(phone);
                ASSERT_TRUE(waitForRequests(m_server, asked + 1));
                letNoticesGo();
                expectReadable(*general, picks, phone);
                m_below->dismissViewController(false);
            }
            letNoticesGo();
        }
    }
}
