#include "core/quotes/DesktopProxy.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "core/quotes/SystemProxy.h"
#include "support/NoProxy.h"

namespace {

struct AnswersCase {
    std::vector<std::string> answers;
    std::string proxy;
};

class ProxyFromAnswersTest : public testing::TestWithParam<AnswersCase> {};

TEST_P(ProxyFromAnswersTest, FirstUsableAnswer) {
    EXPECT_EQ(ProxyFromAnswers(GetParam().answers), GetParam().proxy);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ProxyFromAnswersTest,
    testing::Values(AnswersCase{{}, ""}, AnswersCase{{"direct://"}, ""},
                    AnswersCase{{"http://proxy.lan:3128", "direct://"}, "http://proxy.lan:3128"},
                    AnswersCase{{"direct://", "http://proxy.lan:3128"}, ""},
                    AnswersCase{{"socks://gate:1080"}, "socks5://gate:1080"},
                    AnswersCase{{"socks5h://gate:1080"}, "socks5h://gate:1080"},
                    // A kind libcurl cannot use is passed over for the next answer.
                    AnswersCase{{"ftp://odd:21", "http://proxy.lan:8080"}, "http://proxy.lan:8080"},
                    AnswersCase{{"wpad://"}, ""}));

class DesktopProxyTest : public testing::Test {
protected:
    void SetUp() override { ClearProxyEnvironment(); }
    void TearDown() override { ClearProxyEnvironment(); }
};

// libproxy reads the same variables among the desktop's settings, so a loopback proxy
// named there shows that its answer arrives.
TEST_F(DesktopProxyTest, LibproxyAnswerArrives) {
    ::setenv("http_proxy", "http://127.0.0.1:3128", 1);
    EXPECT_EQ(DesktopProxyFor("http://quotes.invalid/d?s=AB"), "http://127.0.0.1:3128");
    ::unsetenv("http_proxy");
    EXPECT_EQ(DesktopProxyFor("http://quotes.invalid/d?s=AB"), "");
}

TEST_F(DesktopProxyTest, TheEnvironmentDecidesWhenItSetsAnything) {
    const auto none = [](const char*) -> const char* { return nullptr; };
    EXPECT_FALSE(EnvironmentSetsProxy(none));
    for (const char* name : {"http_proxy", "HTTPS_PROXY", "all_proxy", "no_proxy"}) {
        const auto one = [name](const char* asked) -> const char* {
            return std::string(asked) == name ? "x" : nullptr;
        };
        EXPECT_TRUE(EnvironmentSetsProxy(one)) << name;
    }
    // An empty variable sets nothing.
    EXPECT_FALSE(EnvironmentSetsProxy([](const char*) -> const char* { return ""; }));
    // With no_proxy set, its rules apply and the desktop is not asked: a direct connection.
    ::setenv("no_proxy", "*", 1);
    EXPECT_EQ(SystemProxyFor("quotes.invalid"), "");
    EXPECT_EQ(SecureProxyFor("https://quotes.invalid/"), std::nullopt);
}

}  // namespace
