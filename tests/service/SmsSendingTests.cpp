// Sending SMS codes when the outbox fails: a code that did not go out counts against none of the
// bounds, and the outbox holds whole lines only, so that every code sent can be read back.
#include "FileFaults.h"
#include "OutboxSmsSender.h"
#include "ServiceFixture.h"

#include <fstream>
#include <random>
#include <regex>

namespace {

class SmsSendingTest : public ServiceFixture {
protected:
    // The outbox cannot be written while a folder stands in its place (whoever runs the test).
    void breakOutbox()
    {
        std::filesystem::remove(m_folder / "sms-outbox.txt");
        std::filesystem::create_directory(m_folder / "sms-outbox.txt");
    }
    void mendOutbox() { std::filesystem::remove(m_folder / "sms-outbox.txt"); }

    HttpResult askCode(const std::string& phone) { return postRaw("/APP/UserService/", request(1, { { "phone", phone } }).dump()); }
    static std::string errOf(const HttpResult& result) { return nlohmann::json::parse(result.body, nullptr, false).value("err", ""); }

    // A code whose sending failed is answered as a fault, and nothing reached the outbox.
    void expectNotSent(const std::string& phone)
    {
        HttpResult failed = askCode(phone);
        EXPECT_EQ(failed.status, 500) << failed.body;
        EXPECT_EQ(nlohmann::json::parse(failed.body, nullptr, false).value("msg", ""), "服务器繁忙,请稍后再试");
    }
};

TEST_F(SmsSendingTest, ACodeThatWasNotSentHoldsUpNoNewOneWithinTheMinute)
{
    const std::string phone = "13912345001";
    breakOutbox();
    expectNotSent(phone);
    mendOutbox();
    HttpResult sent = askCode(phone);
    EXPECT_EQ(sent.status, 200) << sent.body;
    EXPECT_EQ(errOf(sent), "100");
    EXPECT_EQ(lastSmsCode(phone).size(), 6u);
}

TEST_F(SmsSendingTest, CodesThatWereNotSentDoNotUseUpThePhonesCodesOfTheDay)
{
    const std::string phone = "13912345002";
    breakOutbox();
    for (int i = 0; i < 5; ++i) {
        expectNotSent(phone);
        m_clock.advance(60);
    }
    mendOutbox();
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(errOf(askCode(phone)), "100") << "sent code " << i;
        m_clock.advance(60);
    }
    EXPECT_EQ(askCode(phone).status, 429) << "five sent: the day's bound";
}

TEST_F(SmsSendingTest, PhonesWhoseCodesWereNotSentDoNotUseUpTheAddresssPhones)
{
    breakOutbox();
    for (int i = 0; i < 5; ++i)
        expectNotSent("1391234510" + std::to_string(i));
    mendOutbox();
    for (int i = 5; i < 10; ++i)
        EXPECT_EQ(errOf(askCode("1391234510" + std::to_string(i))), "100") << i;
    EXPECT_EQ(askCode("13912345200").status, 429) << "five phones sent to: the hour's bound";
}

// A code not sent to a phone the address had asked for already this hour gives no place back: the
// place was not the code's to give, and the hour's bound still counts that phone.
TEST_F(SmsSendingTest, ACodeNotSentToAPhoneAskedForBeforeKeepsItsPlaceAmongTheAddresssPhones)
{
    for (int i = 0; i < 5; ++i)
        ASSERT_EQ(errOf(askCode("1391234530" + std::to_string(i))), "100") << i;
    m_clock.advance(60);
    breakOutbox();
    expectNotSent("13912345300");
    mendOutbox();
    EXPECT_EQ(askCode("13912345310").status, 429) << "still five phones asked for this hour";
}

// A nearly full disk takes part of a line: the part is cut off again, and once there is room the
// next code is a line of its own.
TEST(OutboxTest, AFullDiskLeavesNoPartOfALineBehind)
{
    auto folder = std::filesystem::temp_directory_path() / ("jiaxiao-outbox-test-" + std::to_string(std::random_device {}()));
    // Two pages: one for the filler, one for the outbox.
    SmallFileSystem disk(folder, 8192);
    if (!disk.mounted())
        GTEST_SKIP() << disk.whyNot();
    const auto filler = folder / "filler";
    std::ofstream(filler, std::ios::binary) << std::string(4096, 'x');
    const auto outbox = folder / "outbox.txt";
    OutboxSmsSender sender(outbox.string(), [](const std::string&) {});
    auto phone = [](int i) { return "138" + std::to_string(10000000 + i); };
    // Lines of 38 bytes: 107 of them leave 30 bytes of the outbox's page.
    int sent = 0;
    while (std::filesystem::exists(outbox) ? std::filesystem::file_size(outbox) + 38 <= 4096 : true)
        sender.sendCode(phone(sent++), "123456");
    EXPECT_THROW(sender.sendCode(phone(sent), "654321"), std::runtime_error);
    EXPECT_EQ(std::filesystem::file_size(outbox) % 38, 0u) << "no part of the line stays";
    std::filesystem::remove(filler);
    sender.sendCode(phone(sent + 1), "777777");

    std::ifstream lines(outbox);
    std::string line, last;
    int count = 0;
    const std::regex whole("138[0-9]{8} 您的验证码是 [0-9]{6}");
    while (std::getline(lines, line)) {
        EXPECT_TRUE(std::regex_match(line, whole)) << line;
        last = line;
        ++count;
    }
    EXPECT_EQ(count, sent + 1);
    EXPECT_EQ(last, phone(sent + 1) + " 您的验证码是 777777");
}

} // namespace
