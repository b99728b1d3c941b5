/*
 * Asks libproxy which proxy the desktop names for a URL and turns its answers into one that
 * libcurl can use. DesktopProxyFor creates a factory, queries it and copies the null-terminated
 * answer array into strings for ProxyFromAnswers. The two deleters free the factory and the
 * answers on every return.
 */
#include "core/quotes/DesktopProxy.h"

#include <proxy.h>

#include <array>
#include <memory>

namespace {

struct FactoryFree {
    void operator()(pxProxyFactory* factory) const { px_proxy_factory_free(factory); }
};

struct AnswersFree {
    void operator()(char** answers) const { px_proxy_factory_free_proxies(answers); }
};

}  // namespace

std::string ProxyFromAnswers(const std::vector<std::string>& answers) {
    constexpr std::array<std::string_view, 6> kUsable{"http://",    "https://",  "socks4://",
                                                      "socks4a://", "socks5://", "socks5h://"};
    for (const std::string& answer : answers) {
        // The answers are taken in order, so a direct answer ahead of any usable proxy means no
        // proxy.
        if (answer.starts_with("direct://")) {
            return {};
        }
        if (answer.starts_with("socks://")) {
            return "socks5://" + answer.substr(8);
        }
        for (const std::string_view scheme : kUsable) {
            if (answer.starts_with(scheme)) {
                return answer;
            }
        }
    }
    return {};
}

std::string DesktopProxyFor(const std::string& url) {
    // Made for each request, not kept: the desktop's settings may change while the program
    // runs, and a fetch is rare beside the cost of asking.
    const std::unique_ptr<pxProxyFactory, FactoryFree> factory(px_proxy_factory_new());
    // Without a factory, the result is a direct connection.
    if (!factory) {
        return {};
    }
    const std::unique_ptr<char*, AnswersFree> answers(
        px_proxy_factory_get_proxies(factory.get(), url.c_str()));
    std::vector<std::string> list;
    // A null answer array gives an empty list, and so the empty text.
    for (char** answer = answers.get(); answer != nullptr && *answer != nullptr; ++answer) {
        list.emplace_back(*answer);
    }
    return ProxyFromAnswers(list);
}
